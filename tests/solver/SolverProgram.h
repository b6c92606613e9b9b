#ifndef TESTS_SOLVER_SolverProgramH
#define TESTS_SOLVER_SolverProgramH

// Running the solver program as a separate process in a folder of its own,
// and reading back what it wrote: shared by the end-to-end tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "outputfilters/Zorivan5OutputData.h"
#include "tests/support/TempDir.h"

namespace solver_test {
namespace program {

using testing_support::TempDir;
using ZORIVAN5_OUTPUT_FILE_FILTERS::Zorivan5OutputData;

inline std::string readFile(const std::string& path) {
	std::ifstream in(path.c_str(), std::ios::binary);
	std::stringstream s;
	s << in.rdbuf();
	return s.str();
}

struct ProgramRun {
	int exitCode;
	std::string out;
	std::string err;
};

/// Starts the solver program in `dir` with the arguments and returns its
/// process id. Its standard output and error go to files beside the
/// directory (not into it, so that the program's own files are alone there).
/// A file-size limit in bytes, when given, applies to every file the program
/// writes; a user id other than 0 runs it as that user; an address-space
/// limit in bytes bounds the memory it may take; an open-file limit bounds
/// the descriptors it may hold; `environment` holds NAME=value entries
/// added to the program's environment (for a preloaded library: the
/// program itself reads none).
inline pid_t startSolver(const TempDir& dir, const std::vector<std::string>& args, rlim_t fileSizeLimit = 0,
                         uid_t user = 0, const std::string& outputName = "", rlim_t addressSpaceLimit = 0,
                         rlim_t openFileLimit = 0, const std::vector<std::string>& environment = {}) {
	const std::string base = dir.path().str() + outputName;
	const std::string outFile = base + ".stdout";
	const std::string errFile = base + ".stderr";
	const pid_t pid = fork();
	if (pid == 0) {
		if (chdir(dir.path().str().c_str()) != 0)
			_exit(127);
		const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
			_exit(127);
		if (fileSizeLimit > 0) {
			const rlimit limit{fileSizeLimit, fileSizeLimit};
			setrlimit(RLIMIT_FSIZE, &limit);
		}
		if (addressSpaceLimit > 0) {
			const rlimit limit{addressSpaceLimit, addressSpaceLimit};
			setrlimit(RLIMIT_AS, &limit);
		}
		if (openFileLimit > 0) {
			const rlimit limit{openFileLimit, openFileLimit};
			setrlimit(RLIMIT_NOFILE, &limit);
		}
		if (user != 0 && (setgid(user) != 0 || setuid(user) != 0))
			_exit(126);
		for (const std::string& entry : environment)
			putenv(const_cast<char*>(entry.c_str()));
		std::vector<char*> argv;
		argv.push_back(const_cast<char*>(ZORIVAN_SOLVER_EXE));
		for (const std::string& a : args)
			argv.push_back(const_cast<char*>(a.c_str()));
		argv.push_back(nullptr);
		execv(ZORIVAN_SOLVER_EXE, argv.data());
		_exit(127);
	}
	return pid;
}

/// Waits for a program started by startSolver and collects what it wrote;
/// `reaped` is the status of a program that was waited for already.
inline ProgramRun finishSolver(const TempDir& dir, pid_t pid, const std::string& outputName = "",
                               const int* reaped = nullptr) {
	const std::string base = dir.path().str() + outputName;
	const std::string outFile = base + ".stdout";
	const std::string errFile = base + ".stderr";
	int status = 0;
	if (reaped != nullptr)
		status = *reaped;
	else
		waitpid(pid, &status, 0);
	ProgramRun run;
	run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	run.out = readFile(outFile);
	run.err = readFile(errFile);
	std::remove(outFile.c_str());
	std::remove(errFile.c_str());
	return run;
}

/// Runs the solver program in `dir` with the arguments (see startSolver).
inline ProgramRun runSolver(const TempDir& dir, const std::vector<std::string>& args,
                            rlim_t fileSizeLimit = 0, uid_t user = 0) {
	return finishSolver(dir, startSolver(dir, args, fileSizeLimit, user));
}

/// Runs the solver program in `dir` with the arguments as runSolver does, but
/// kills it when it has not ended after `seconds`: a run that would hang
/// fails the test (exit code 128 + SIGKILL) instead of blocking it.
inline ProgramRun runSolverWithin(const TempDir& dir, const std::vector<std::string>& args, int seconds) {
	const pid_t pid = startSolver(dir, args);
	for (int i = 0; i < seconds * 100; ++i) {
		int status = 0;
		if (waitpid(pid, &status, WNOHANG) == pid)
			return finishSolver(dir, pid, "", &status);
		usleep(10000);
	}
	kill(pid, SIGKILL);
	return finishSolver(dir, pid);
}

/// Every file below a folder with its bytes, by path relative to it.
inline std::map<std::string, std::string> snapshot(const std::string& folder) {
	std::map<std::string, std::string> files;
	for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
		if (entry.is_regular_file())
			files[std::filesystem::relative(entry.path(), folder).string()] = readFile(entry.path().string());
	return files;
}

/// Replaces the first occurrence of `from` in a text file; fails the test
/// when there is none.
inline void replaceInFile(const std::string& path, const std::string& from, const std::string& to) {
	std::string text = readFile(path);
	const std::size_t at = text.find(from);
	ASSERT_NE(std::string::npos, at) << from << " not in " << path;
	text.replace(at, from.size(), to);
	std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

/// Sets the DURATION of a project file from `from` to `to` (as "2 d").
inline void setDuration(const std::string& project, const std::string& from, const std::string& to) {
	replaceInFile(project, "DURATION                 = " + from, "DURATION                 = " + to);
}

/// A result file read back; a failed read fails the test.
inline Zorivan5OutputData readResult(const std::string& path) {
	Zorivan5OutputData data;
	std::string error;
	EXPECT_TRUE(data.read(ARX::Path(path), false, error, false, nullptr, false)) << path << ": " << error;
	return data;
}

/// The names of the result files (".out") of a folder, sorted.
inline std::vector<std::string> resultFileNames(const std::string& folder) {
	std::vector<std::string> names;
	for (const auto& entry : std::filesystem::directory_iterator(folder))
		if (entry.path().extension() == ".out")
			names.push_back(entry.path().filename().string());
	std::sort(names.begin(), names.end());
	return names;
}

} // namespace program
} // namespace solver_test

#endif // TESTS_SOLVER_SolverProgramH
