// A library preloaded into the solver program by the chain tests: it ends
// the process with SIGKILL at a chosen call that replaces the restart file
// or cuts a result file back, before the call happens, so that a test can
// leave exactly the on-disk state a kill at that point leaves.
//
//   KILL_AT_RESTART_CALL=N  the N-th rename(), link() or unlink() of a path
//                           whose last part begins with "restart.txt"
//   KILL_AT_CUT=N           the N-th truncate() (a continued run cutting a
//                           result file back to its restart time)
//
// Only this library reads these variables; the solver reads none.

#include <dlfcn.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long limitOf(const char* name) {
	const char* value = std::getenv(name);
	return value != nullptr ? std::atol(value) : 0;
}

bool isRestartFile(const char* path) {
	if (path == nullptr)
		return false;
	const char* slash = std::strrchr(path, '/');
	const char* name = slash != nullptr ? slash + 1 : path;
	return std::strncmp(name, "restart.txt", 11) == 0;
}

/// Counts a call of the kind and kills the process at the chosen one.
void count(const char* variable, long& calls) {
	const long limit = limitOf(variable);
	if (limit > 0 && ++calls == limit)
		kill(getpid(), SIGKILL);
}

long restartCalls = 0;
long cuts = 0;

template <typename Function> Function next(const char* name) {
	return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

int rename(const char* from, const char* to) noexcept {
	if (isRestartFile(from) || isRestartFile(to))
		count("KILL_AT_RESTART_CALL", restartCalls);
	static const auto real = next<int (*)(const char*, const char*)>("rename");
	return real(from, to);
}

int link(const char* from, const char* to) noexcept {
	if (isRestartFile(from) || isRestartFile(to))
		count("KILL_AT_RESTART_CALL", restartCalls);
	static const auto real = next<int (*)(const char*, const char*)>("link");
	return real(from, to);
}

int unlink(const char* path) noexcept {
	if (isRestartFile(path))
		count("KILL_AT_RESTART_CALL", restartCalls);
	static const auto real = next<int (*)(const char*)>("unlink");
	return real(path);
}

int truncate(const char* path, off_t length) noexcept {
	count("KILL_AT_CUT", cuts);
	static const auto real = next<int (*)(const char*, off_t)>("truncate");
	return real(path, length);
}
}
