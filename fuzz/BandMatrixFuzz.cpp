// The band matrix's binary form on arbitrary bytes: read into a fresh matrix
// (recreate) and into one of the stored sizes (deserialize); what reads is
// written again, multiplied, printed, solved with its stored factors and
// factorised. Both readers and the factorisation document ARX::Exception only.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <vector>

#include "airflow/BandMatrix.h"
#include "arx/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
	// The form read from a buffer of exactly its size, so that the sanitizer
	// sees any read beyond it.
	std::vector<std::uint8_t> buffer(data, data + size);
	ARXMK::BandMatrix A;
	void* cursor = buffer.data();
	try {
		A.recreate(cursor, buffer.size());
	}
	catch (ARX::Exception&) {
		return 0;
	}
	const std::size_t used = static_cast<std::size_t>(static_cast<std::uint8_t*>(cursor) - buffer.data());
	if (used != A.serializationSize())
		__builtin_trap();

	// The same bytes again, into a matrix sized alike.
	ARXMK::BandMatrix B;
	B.resize(A.n(), A.mu(), A.ml(), A.smu());
	cursor = buffer.data();
	B.deserialize(cursor, buffer.size());
	std::vector<std::uint8_t> again(B.serializationSize());
	cursor = again.data();
	B.serialize(cursor);
	if (std::memcmp(again.data(), buffer.data(), used) != 0)
		__builtin_trap();

	std::vector<double> x(A.n(), 1.0), y(A.n());
	A.multiply(x.data(), y.data());
	std::ostringstream text;
	A.write(text, y.data());
	A.backsolve(y.data());
	try {
		A.lu();
	}
	catch (ARX::Exception&) {
	}
	return 0;
}
