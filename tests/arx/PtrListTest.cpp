/*
 * Checks ptr_list ownership. Every held non-null pointer is deleted, in adding order, when the
 * list is cleared or destroyed. The same non-null pointer is refused twice, while repeated nulls
 * are allowed. Tracked objects record their id in a shared vector when deleted, so order and count
 * can be compared. The streams test shows that destroying the list closes the files and their text
 * becomes readable.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "arx/ptr_list.h"

using ARX::ptr_list;

namespace {

/// Records its id in a shared log when deleted.
struct Tracked {
	// log is held by reference, so the vector must outlive every Tracked.
	Tracked(int id, std::vector<int>& log) : m_id(id), m_log(log) {}
	~Tracked() { m_log.push_back(m_id); }
	int m_id;
	std::vector<int>& m_log;
};

} // namespace

TEST(PtrList, DeletesInOrderOfAdding) {
	std::vector<int> deleted;
	{
		ptr_list<Tracked> list;
		list.add(new Tracked(1, deleted));
		// The null entry counts toward size, but nothing is deleted for it.
		list.add(nullptr);
		list.add(new Tracked(2, deleted));
		list.add(new Tracked(3, deleted));
		EXPECT_EQ(list.size(), 4u);
		EXPECT_TRUE(deleted.empty());
	}
	EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));
}

TEST(PtrList, SamePointerTwiceThrows) {
	std::vector<int> deleted;
	{
		ptr_list<Tracked> list;
		Tracked* p = new Tracked(7, deleted);
		list.add(p);
		try {
			// The duplicate throws and leaves size at 1, so 7 is deleted only once.
			list.add(p);
			FAIL() << "no exception";
		}
		catch (ARX::Exception& ex) {
			EXPECT_STREQ(ex.what(), "Pointer already exists in the list.");
			EXPECT_EQ(ex.location(), "[ptr_list<T>::add]");
		}
		EXPECT_EQ(list.size(), 1u);
		list.add(nullptr);
		list.add(nullptr); // null pointers may repeat
		EXPECT_EQ(list.size(), 3u);
	}
	EXPECT_EQ(deleted, (std::vector<int>{7})); // deleted once
}

TEST(PtrList, ClearDeletesAndEmpties) {
	std::vector<int> deleted;
	ptr_list<Tracked> list;
	list.add(new Tracked(1, deleted));
	list.add(new Tracked(2, deleted));
	list.clear();
	EXPECT_TRUE(list.empty());
	EXPECT_EQ(deleted, (std::vector<int>{1, 2}));
	list.add(new Tracked(3, deleted));
	list.clear();
	EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));
}

TEST(PtrList, DestroyingAListOfStreamsClosesThem) {
	const std::string names[] = {"ptr_list_a.txt", "ptr_list_b.txt"};
	{
		ptr_list<std::ofstream> streams;
		for (const std::string& n : names) {
			streams.add(new std::ofstream(n));
			*streams.back() << "data of " << n;
		}
		ASSERT_TRUE(streams.front()->is_open());
	}
	// Closing flushed the buffered text.
	for (const std::string& n : names) {
		std::ifstream in(n);
		std::string text;
		std::getline(in, text);
		EXPECT_EQ(text, "data of " + n);
		std::remove(n.c_str());
	}
}
