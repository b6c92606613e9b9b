#ifndef ARX_ptr_listH
#define ARX_ptr_listH

#include <algorithm>
#include <list>

#include "arx/Exception.h"

namespace ARX {

/// A list of owned pointers, deleted in the order they were added when the
/// list is destroyed or cleared. A non-null pointer is held at most once.
template <typename T>
class ptr_list : public std::list<T*> {
public:
	ptr_list() = default;
	ptr_list(const ptr_list&) = delete;
	ptr_list& operator=(const ptr_list&) = delete;
	virtual ~ptr_list() { clear(); }

	/// Appends p and takes ownership; the same non-null pointer twice throws.
	void add(T* p) {
		if (p != nullptr && std::find(this->begin(), this->end(), p) != this->end())
			throw Exception("Pointer already exists in the list.", "[ptr_list<T>::add]");
		this->push_back(p);
	}

	/// Deletes every element (front to back) and empties the list.
	void clear() {
		for (T* p : *this)
			delete p;
		std::list<T*>::clear();
	}
};

} // namespace ARX

#endif // ARX_ptr_listH
