#ifndef BENCH_AllocationCounterH
#define BENCH_AllocationCounterH

// Counts every heap allocation of the process, so that a benchmark can show
// that its hot path allocates nothing. It replaces the global operator new
// and delete: include it in exactly one source file of a benchmark.

#include <cstdlib>
#include <new>

namespace bench {
/// Heap allocations since the start of the process.
inline unsigned long g_allocations = 0;
} // namespace bench

void* operator new(std::size_t size) {
	++bench::g_allocations;
	if (void* p = std::malloc(size ? size : 1))
		return p;
	throw std::bad_alloc();
}

// The pair new/delete above and below is matched: both go to malloc/free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

#endif // BENCH_AllocationCounterH
