#include "airflow/BandMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <sstream>
#include <vector>

#include "tests/support/Thrown.h"

using ARXMK::BandMatrix;
using testing_support::thrown;

namespace {

/// A dense copy of a banded test matrix, to check against.
using Dense = std::vector<std::vector<double>>;

/// A random band matrix with mu, ml and smu = mu + ml, and its dense twin.
/// Diagonal entries are small so that partial pivoting must swap rows.
void randomBand(unsigned int n, unsigned int mu, unsigned int ml, BandMatrix& A, Dense& D, unsigned seed) {
	std::mt19937 gen(seed);
	std::uniform_real_distribution<double> dist(-1.0, 1.0);
	A.resize(n, mu, ml, std::min(mu + ml, n - 1));
	D.assign(n, std::vector<double>(n, 0.0));
	for (unsigned int j = 0; j < n; ++j)
		for (unsigned int i = (j > mu ? j - mu : 0); i <= std::min(n - 1, j + ml); ++i) {
			double v = dist(gen);
			if (i == j)
				v *= 0.01;
			A(i, j) = v;
			D[i][j] = v;
		}
}

std::vector<double> denseTimes(const Dense& D, const std::vector<double>& x) {
	std::vector<double> y(D.size(), 0.0);
	for (std::size_t i = 0; i < D.size(); ++i)
		for (std::size_t j = 0; j < D.size(); ++j)
			y[i] += D[i][j] * x[j];
	return y;
}

} // namespace

TEST(BandMatrix, ResizeSetsStrideAndStorage) {
	BandMatrix A;
	A.resize(5, 2, 2, 4);
	EXPECT_EQ(7u, A.stride());
	EXPECT_EQ(35u, A.m_data.size());
	EXPECT_EQ(5u, A.m_pivots.size());
	A(3, 2) = 1.5;
	A.resize(5, 2, 2, 4);
	EXPECT_EQ(1.5, A(3, 2)); // existing values kept

	BandMatrix B;
	B.resize(3, 1, 1, 2);
	EXPECT_EQ(125u, B.serializationSize());
}

TEST(BandMatrix, SolvesSystemsNeedingRowInterchanges) {
	struct Row {
		unsigned int n, mu, ml;
	};
	const Row rows[] = {{1, 0, 0}, {6, 1, 1}, {20, 3, 2}, {30, 2, 5}, {8, 7, 7}};
	for (const Row& r : rows) {
		SCOPED_TRACE(testing::Message() << "n " << r.n << " mu " << r.mu << " ml " << r.ml);
		BandMatrix A;
		Dense D;
		randomBand(r.n, r.mu, r.ml, A, D, 17 + r.n);
		std::vector<double> x(r.n);
		for (unsigned int i = 0; i < r.n; ++i)
			x[i] = 1.0 + 0.5 * i;
		std::vector<double> b = denseTimes(D, x);
		// multiply agrees with the dense product
		std::vector<double> y(r.n);
		A.multiply(x.data(), y.data());
		for (unsigned int i = 0; i < r.n; ++i)
			EXPECT_NEAR(b[i], y[i], 1e-14);

		ASSERT_EQ(0, A.lu());
		std::vector<double> sol = b;
		A.backsolve(sol.data());
		for (unsigned int i = 0; i < r.n; ++i)
			EXPECT_NEAR(x[i], sol[i], 1e-12 * std::max(1.0, std::fabs(x[i])));

		// the factors survive a binary round trip and a copy
		std::vector<unsigned char> buf(A.serializationSize());
		void* cur = buf.data();
		A.serialize(cur);
		EXPECT_EQ(buf.data() + buf.size(), static_cast<unsigned char*>(cur));
		BandMatrix R;
		cur = buf.data();
		R.recreate(cur, buf.size());
		EXPECT_EQ(buf.data() + buf.size(), static_cast<unsigned char*>(cur));
		BandMatrix C(R);
		R = BandMatrix(); // the copy owns its columns
		std::vector<double> sol2 = b;
		C.backsolve(sol2.data());
		for (unsigned int i = 0; i < r.n; ++i)
			EXPECT_EQ(sol[i], sol2[i]);
	}
}

TEST(BandMatrix, ZeroPivotsAndTies) {
	// Diagonal matrices: a zero at row k gives k + 1, at the last row 2n.
	for (unsigned int zeroRow = 0; zeroRow < 4; ++zeroRow) {
		SCOPED_TRACE(zeroRow);
		BandMatrix A;
		A.resize(4, 0, 0, 0);
		for (unsigned int i = 0; i < 4; ++i)
			A(i, i) = i == zeroRow ? 0.0 : 2.0;
		EXPECT_EQ(zeroRow == 3 ? 8 : static_cast<int>(zeroRow) + 1, A.lu());
	}
	// Equal magnitudes: the upper row stays the pivot.
	BandMatrix T;
	T.resize(2, 1, 1, 2);
	T(0, 0) = 1;
	T(1, 0) = -1;
	T(0, 1) = 2;
	T(1, 1) = 3;
	ASSERT_EQ(0, T.lu());
	EXPECT_EQ(0u, T.m_pivots[0]);
	// A pivot under the tolerance counts as zero.
	BandMatrix S;
	S.resize(2, 1, 1, 2);
	S(0, 0) = 1;
	S(0, 1) = 1;
	S(1, 0) = 1;
	S(1, 1) = 1 + 1e-15;
	EXPECT_EQ(0, BandMatrix(S).lu());
	EXPECT_EQ(4, S.lu(1e-12));
}

TEST(BandMatrix, Failures) {
	BandMatrix empty;
	EXPECT_STREQ("Matrix is empty.", thrown([&] { empty.lu(); }).what());

	BandMatrix A;
	A.resize(3, 1, 1, 2);
	A.m_pivots.resize(2);
	EXPECT_STREQ("Mismatching sizes of matrix (n = 3) and pivots vector (size = 2).", thrown([&] { A.lu(); }).what());

	// Storage too small for the fill-in of interchanges is refused.
	BandMatrix B;
	B.resize(5, 1, 1, 1);
	EXPECT_NE(std::string::npos, std::string(thrown([&] { B.lu(); }).what()).find("too small"));

	// deserialize into other sizes changes nothing
	BandMatrix C;
	C.resize(3, 1, 1, 2);
	C(0, 0) = 4;
	std::vector<unsigned char> buf(C.serializationSize());
	void* cur = buf.data();
	C.serialize(cur);
	BandMatrix D;
	D.resize(4, 1, 1, 2);
	D(0, 0) = 9;
	cur = buf.data();
	EXPECT_STREQ("Invalid matrix dimensions in binary data storage (target matrix not properly resized?).",
			  thrown([&] { D.deserialize(cur, buf.size()); }).what());
	EXPECT_EQ(9, D(0, 0));
	EXPECT_EQ(static_cast<void*>(buf.data()), cur);
	buf[0] = 3;
	cur = buf.data();
	EXPECT_STREQ("Invalid matrix type in binary data storage.", thrown([&] { D.recreate(cur, buf.size()); }).what());
	EXPECT_EQ(4u, D.n());
}

TEST(BandMatrix, TextFormsWriteTheFullMatrix) {
	BandMatrix A;
	A.resize(3, 1, 0, 2);
	A(0, 2) = 99; // storage of the fill-in row, not an entry of the matrix
	A(0, 0) = 1;
	A(0, 1) = 2;
	A(1, 1) = 3;
	A(1, 2) = 4;
	A(2, 2) = 5;
	double b[3] = {7, 8, 9};
	std::ostringstream plain;
	A.write(plain, b, false, 3);
	EXPECT_EQ("[  1  2  0  ]  [  7 ]\n"
			  "[  0  3  4  ]  [  8 ]\n"
			  "[  0  0  5  ]  [  9 ]\n",
			  plain.str());
	std::ostringstream matlab;
	A.write(matlab, b, true, 3, "M", "v");
	EXPECT_EQ(">format(2,0);\nM:=[  1, 2, 0; 0, 3, 4; 0, 0, 5];\nv:=[ 7;  8;  9];\n", matlab.str());
}

namespace {

/// The binary form of a factorised 4 x 4 matrix with mu = ml = 1, smu = 2.
std::vector<unsigned char> factorisedForm() {
	BandMatrix A;
	A.resize(4, 1, 1, 2);
	for (unsigned int j = 0; j < 4; ++j)
		for (unsigned int i = (j > 1 ? j - 1 : 0); i <= std::min(3u, j + 1); ++i)
			A(i, j) = i == j ? 0.1 : 1.0 + i + 2 * j; // small diagonal: rows are swapped
	EXPECT_EQ(0, A.lu());
	std::vector<unsigned char> buf(A.serializationSize());
	void* cur = buf.data();
	A.serialize(cur);
	return buf;
}

void putInt32(std::vector<unsigned char>& buf, std::size_t offset, std::int32_t v) {
	const std::uint32_t u = static_cast<std::uint32_t>(v);
	for (int b = 0; b < 4; ++b)
		buf.at(offset + b) = static_cast<unsigned char>((u >> (8 * b)) & 0xFF);
}

/// Everything a refused read must leave as it was.
struct Snapshot {
	unsigned int n, mu, ml, smu, stride;
	std::vector<double> data;
	std::vector<unsigned int> pivots;
	explicit Snapshot(const BandMatrix& A)
		: n(A.n()), mu(A.mu()), ml(A.ml()), smu(A.smu()), stride(A.stride()), data(A.m_data), pivots(A.m_pivots) {}
	bool operator==(const Snapshot& o) const {
		return n == o.n && mu == o.mu && ml == o.ml && smu == o.smu && stride == o.stride &&
			   std::memcmp(data.data(), o.data.data(), data.size() * sizeof(double)) == 0 &&
			   data.size() == o.data.size() && pivots == o.pivots;
	}
};

} // namespace

TEST(BandMatrix, SerializationSizeDoesNotWrap) {
	static_assert(std::is_same<decltype(BandMatrix().serializationSize()), std::size_t>::value,
				  "sizes of large matrices exceed unsigned int");
	BandMatrix A;
	A.resize(4, 1, 1, 2);
	EXPECT_EQ(17u + 8u * 16u + 16u, A.serializationSize());
}

TEST(BandMatrix, UnfactorisedMatrixSurvivesRoundTrip) {
	BandMatrix A;
	A.resize(3, 1, 0, 1);
	A(0, 0) = 1;
	A(0, 1) = 2;
	A(2, 2) = 3;
	std::vector<unsigned char> buf(A.serializationSize());
	void* cur = buf.data();
	A.serialize(cur);
	BandMatrix R;
	R.resize(3, 1, 0, 1);
	cur = buf.data();
	R.deserialize(cur, buf.size());
	EXPECT_EQ(buf.data() + buf.size(), static_cast<unsigned char*>(cur));
	EXPECT_TRUE(Snapshot(A) == Snapshot(R));
}

TEST(BandMatrix, DamagedBinaryFormsAreRefusedAndChangeNothing) {
	const std::vector<unsigned char> good = factorisedForm();
	const std::size_t pivotsAt = 17 + 8 * 4 * 4;
	ASSERT_EQ(pivotsAt + 16, good.size());

	struct Row {
		const char* what;
		std::vector<unsigned char> form;
		const char* message; // a stable part of the refusal
	};
	std::vector<Row> rows;
	rows.push_back({"type byte only", {0x02}, "too short"});
	rows.push_back({"header cut", std::vector<unsigned char>(good.begin(), good.begin() + 16), "too short"});
	rows.push_back({"values cut", std::vector<unsigned char>(good.begin(), good.begin() + 17 + 8 * 5), "too short"});
	rows.push_back({"last pivot cut", std::vector<unsigned char>(good.begin(), good.end() - 1), "too short"});
	{
		Row r{"pivot above the rows", good, "Invalid pivot 4 of column 1"};
		putInt32(r.form, pivotsAt + 4, 4);
		rows.push_back(r);
	}
	{
		Row r{"pivot above the column", good, "Invalid pivot 1 of column 2"};
		putInt32(r.form, pivotsAt + 8, 1);
		rows.push_back(r);
	}
	{
		Row r{"negative pivot", good, "Invalid pivot -1 of column 0"};
		putInt32(r.form, pivotsAt, -1);
		rows.push_back(r);
	}
	{
		Row r{"last pivot moved", good, "Invalid pivot 2 of column 3"};
		putInt32(r.form, pivotsAt + 12, 2);
		rows.push_back(r);
	}
	{
		// n = 4, mu = 2, ml = 1, smu = 1: stride 3, data for it present.
		Row r{"smu below mu", std::vector<unsigned char>(17 + 8 * 12 + 16, 0), "Invalid matrix dimensions"};
		r.form[0] = 2;
		putInt32(r.form, 1, 4);
		putInt32(r.form, 5, 2);
		putInt32(r.form, 9, 1);
		putInt32(r.form, 13, 1);
		for (int k = 0; k < 4; ++k)
			putInt32(r.form, 17 + 8 * 12 + 4 * k, k);
		rows.push_back(r);
	}
	{
		Row r{"negative order", std::vector<unsigned char>(good.begin(), good.begin() + 17), "Invalid matrix dimensions"};
		putInt32(r.form, 1, -4);
		rows.push_back(r);
	}
	{
		// 2^31 - 1 columns of one value each: 16 GiB asked of a 17-byte form.
		Row r{"huge order", std::vector<unsigned char>(good.begin(), good.begin() + 17), "too short"};
		putInt32(r.form, 1, 0x7FFFFFFF);
		putInt32(r.form, 5, 0);
		putInt32(r.form, 9, 0);
		putInt32(r.form, 13, 0);
		rows.push_back(r);
	}
	{
		Row r{"huge bandwidths", std::vector<unsigned char>(good.begin(), good.begin() + 17), "too short"};
		putInt32(r.form, 1, 0x7FFFFFFF);
		putInt32(r.form, 5, 0x7FFFFFFF);
		putInt32(r.form, 9, 0x7FFFFFFF);
		putInt32(r.form, 13, 0x7FFFFFFF);
		rows.push_back(r);
	}

	for (const Row& r : rows) {
		SCOPED_TRACE(r.what);
		// The form copied into a buffer of its own length, so that the
		// sanitizers see every read beyond it.
		std::vector<unsigned char> buf(r.form);
		unsigned char* const start = buf.data();

		// recreate: into a matrix of other sizes that holds values.
		BandMatrix R;
		R.resize(2, 1, 1, 2);
		R(0, 0) = 5;
		R(1, 0) = 6;
		const Snapshot beforeR(R);
		void* cur = start;
		const std::string textR = thrown([&] { R.recreate(cur, buf.size()); }).what();
		EXPECT_NE(std::string::npos, textR.find(r.message)) << textR;
		EXPECT_TRUE(Snapshot(R) == beforeR);
		EXPECT_EQ(static_cast<void*>(start), cur);

		// deserialize: into a matrix of the stored sizes where such a
		// matrix can exist, so the checks behind the size comparison run.
		BandMatrix D;
		const bool storedSizes = buf.size() >= 17 && r.form[1] == 4 && r.form[2] == 0;
		if (storedSizes)
			D.resize(4, r.form[5], r.form[9], r.form[13]);
		else
			D.resize(4, 1, 1, 2);
		D(0, 0) = 7;
		const Snapshot beforeD(D);
		cur = start;
		const std::string textD = thrown([&] { D.deserialize(cur, buf.size()); }).what();
		const char* expectedD = buf.size() < 17 || storedSizes ? r.message : "not properly resized";
		EXPECT_NE(std::string::npos, textD.find(expectedD)) << textD;
		EXPECT_TRUE(Snapshot(D) == beforeD);
		EXPECT_EQ(static_cast<void*>(start), cur);
	}

	// The undamaged form is read by both.
	BandMatrix R;
	std::vector<unsigned char> buf(good);
	void* cur = buf.data();
	R.recreate(cur, buf.size());
	EXPECT_EQ(4u, R.n());
	BandMatrix D(R);
	cur = buf.data();
	D.deserialize(cur, buf.size());
	EXPECT_EQ(buf.data() + buf.size(), static_cast<unsigned char*>(cur));
}
