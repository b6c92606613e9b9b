/*
 * Checks how SolverFlags turns a command line into flags, a verbosity level, an error mark, the
 * executable and a project file, and the syntax text it prints. A fixture makes a fresh temporary
 * directory with two readable project files and the name of a third that is never created. Its
 * parse helper puts a program name before the arguments, builds an argv from them, captures both
 * standard streams around readParams and returns the error text. A table of command lines then
 * runs through a fresh SolverFlags per row, checking every field and the exact error text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "model/basics/SolverFlags.h"

using ZORIVAN::SolverFlags;

namespace {

/// Redirects a standard stream into a string while it lives.
class StreamCapture {
public:
	// Members are initialised in declaration order, so m_buffer exists before its buffer is
	// swapped into the stream; rdbuf returns the buffer it replaces, which m_old keeps.
	explicit StreamCapture(std::ostream& stream) : m_stream(stream), m_old(stream.rdbuf(m_buffer.rdbuf())) {}
	// Putting the old buffer back ends the capture; each capture swaps only its own stream's
	// buffer, so captures of cerr and cout can be alive at once.
	~StreamCapture() { m_stream.rdbuf(m_old); }
	std::string text() const { return m_buffer.str(); }

private:
	std::ostream& m_stream;
	std::ostringstream m_buffer;
	std::streambuf* m_old;
};

class SolverFlagsTest : public testing::Test {
protected:
	void SetUp() override {
		// mkdtemp overwrites the trailing XXXXXX in place, so the string serves as its writable
		// buffer and afterwards holds the name of the created directory.
		std::string pattern = testing::TempDir() + "zor_flags_XXXXXX";
		// A null return means no directory was made; an ASSERT in SetUp stops the test before any
		// path is used.
		ASSERT_NE(::mkdtemp(&pattern[0]), nullptr);
		m_dir = pattern;
		m_projectA = m_dir + "/a.zpr";
		m_projectB = m_dir + "/b.zpr";
		// One section header line is enough for the rows that expect A or B to be read without an
		// error message.
		std::ofstream(m_projectA) << "[PROJECT_INFO]\n";
		std::ofstream(m_projectB) << "[PROJECT_INFO]\n";
		// This path is never created, so every read of it fails and is reported on the error
		// stream.
		m_missing = m_dir + "/missing.zpr";
	}
	void TearDown() override {
		// rmdir removes only an empty directory, so any other file left inside would keep the
		// directory in place.
		std::remove(m_projectA.c_str());
		std::remove(m_projectB.c_str());
		::rmdir(m_dir.c_str());
	}

	/// Parses the program name followed by `args`; returns what went to the
	/// error stream.
	std::string parse(SolverFlags& flags, const std::vector<std::string>& args) {
		// argv[0] is the program name, which every row expects back in executable.
		std::vector<std::string> all{"zorsolver"};
		all.insert(all.end(), args.begin(), args.end());
		// argv holds pointers into the strings of all, which must stay alive and unresized until
		// readParams returns.
		std::vector<char*> argv;
		for (std::string& a : all)
			argv.push_back(&a[0]);
		// out is destroyed before err, and both streams are back to their own buffers when parse
		// returns.
		StreamCapture err(std::cerr);
		StreamCapture out(std::cout);
		flags.readParams(static_cast<int>(argv.size()), argv.data());
		// readParams must print nothing to standard output for any command line, wrong ones
		// included.
		EXPECT_EQ(out.text(), "");
		return err.text();
	}

	std::string m_dir, m_projectA, m_projectB, m_missing;
};

struct Expected {
	bool closeOnExit, restart, testInit, help, disableHeaders;
	int verbosityLevel;
	bool error;
};

void expectFlags(const SolverFlags& f, const Expected& e) {
	EXPECT_EQ(f.closeOnExit, e.closeOnExit);
	EXPECT_EQ(f.restart, e.restart);
	EXPECT_EQ(f.testInit, e.testInit);
	EXPECT_EQ(f.help, e.help);
	EXPECT_EQ(f.disableHeaders, e.disableHeaders);
	EXPECT_EQ(f.verbosityLevel, e.verbosityLevel);
	EXPECT_EQ(f.error, e.error);
}

} // namespace

// Before any parse the verbosity level is 1 and nothing is marked as an error; executable and
// project file stay empty.
TEST_F(SolverFlagsTest, Defaults) {
	SolverFlags f;
	expectFlags(f, {false, false, false, false, false, 1, false});
	EXPECT_EQ(f.executable, "");
	EXPECT_EQ(f.projectFile, "");
}

TEST_F(SolverFlagsTest, CommandLines) {
	// Placeholders keep the trace the same on every run; subst swaps only a prefix, so "$M2" names
	// a second missing file.
	const std::string A = "$A", B = "$B", M = "$M"; // replaced by the files below
	struct Row {
		std::vector<std::string> args;
		Expected expected;
		std::string projectFile;
		std::vector<std::string> unreadable; // files named on the error stream, in order
	};
	// No file, a second file, a lone "-" or "--" sets error; the first readable file is kept and
	// each unreadable one is reported in order; -v with a digit 0 to 4 sets the level, -v5 stores
	// 5 and -v10 keeps 1, both with error; flag letters in a cluster, or a full option word after
	// one minus, are set, but any other tail after a flag letter or -v sets error and drops every
	// letter; an argument whose second character is no option letter is ignored.
	const Row rows[] = {
		{{}, {false, false, false, false, false, 1, true}, "", {}},
		{{A}, {false, false, false, false, false, 1, false}, A, {}},
		{{"-v0", A}, {false, false, false, false, false, 0, false}, A, {}},
		{{"-v5", A}, {false, false, false, false, false, 5, true}, A, {}},
		{{"-v", A}, {false, false, false, false, false, 1, true}, A, {}},
		{{"-t", "-r", "-d", "-v3", A}, {false, true, true, false, true, 3, false}, A, {}},
		{{A, "-x", "-h"}, {true, false, false, true, false, 1, false}, A, {}},
		{{"--closeonexit", "--restart", "--testinit", "--help", "--disableheaders", A},
		 {true, true, true, true, true, 1, false}, A, {}},
		{{"-restart", A}, {false, true, false, false, false, 1, false}, A, {}},
		{{"-q", "-", A}, {false, false, false, false, false, 1, false}, A, {}},
		{{"--Restart", A}, {false, false, false, false, false, 1, true}, A, {}},
		{{"--", A}, {false, false, false, false, false, 1, true}, A, {}},
		// a cluster of flag letters sets each of them
		{{"-tx", A}, {true, false, true, false, false, 1, false}, A, {}},
		{{"-tr", A}, {false, true, true, false, false, 1, false}, A, {}},
		{{A, "-rt"}, {false, true, true, false, false, 1, false}, A, {}},
		{{"-xrthd", A}, {true, true, true, true, true, 1, false}, A, {}},
		{{"-dd", A}, {false, false, false, false, true, 1, false}, A, {}},
		// an option word with one minus sets its flag; an argument whose
		// second character is no option letter changes nothing
		{{"-testinit", A}, {false, false, true, false, false, 1, false}, A, {}},
		{{"-help", A}, {false, false, false, true, false, 1, false}, A, {}},
		{{"-disableheaders", A}, {false, false, false, false, true, 1, false}, A, {}},
		{{"-closeonexit", A}, {false, false, false, false, false, 1, false}, A, {}},
		{{"-qtr", A}, {false, false, false, false, false, 1, false}, A, {}},
		{{"-R", A}, {false, false, false, false, false, 1, false}, A, {}},
		{{"-q", "-r", A}, {false, true, false, false, false, 1, false}, A, {}},
		{{"-v0", "-r", A}, {false, true, false, false, false, 0, false}, A, {}},
		{{"-t", "-r", "-v0", A}, {false, true, true, false, false, 0, false}, A, {}},
		{{"-v4", A}, {false, false, false, false, false, 4, false}, A, {}},
		// anything else after a flag letter or -v is a wrong command line,
		// whatever its letters would set
		{{"-trv0", A}, {false, false, false, false, false, 1, true}, A, {}},
		{{"-tR", A}, {false, false, false, false, false, 1, true}, A, {}},
		{{"-t-r", A}, {false, false, false, false, false, 1, true}, A, {}},
		{{"-trq", A}, {false, false, false, false, false, 1, true}, A, {}},
		{{"-tq", A}, {false, false, false, false, false, 1, true}, A, {}},
		{{"-tri", A}, {false, false, false, false, false, 1, true}, A, {}},
		{{"-rv0", A}, {false, false, false, false, false, 1, true}, A, {}},
		{{"-rv3", A}, {false, false, false, false, false, 1, true}, A, {}},
		{{"-xyz", A}, {false, false, false, false, false, 1, true}, A, {}},
		{{"-Restart", A}, {false, false, false, false, false, 1, false}, A, {}},
		{{"-restarts", A}, {false, false, false, false, false, 1, true}, A, {}},
		{{"-help2", A}, {false, false, false, false, false, 1, true}, A, {}},
		{{"-d0", A}, {false, false, false, false, false, 1, true}, A, {}},
		{{"-v0r", A}, {false, false, false, false, false, 1, true}, A, {}},
		{{"-v0tr", A}, {false, false, false, false, false, 1, true}, A, {}},
		{{"-v3x", A, "-v2"}, {false, false, false, false, false, 2, true}, A, {}},
		{{"-v10", A}, {false, false, false, false, false, 1, true}, A, {}},
		{{"-verbose", A}, {false, false, false, false, false, 1, true}, A, {}},
		{{"-v-1", A}, {false, false, false, false, false, 1, true}, A, {}},
		// a wrong option with a readable file and flags beside it
		{{"-t", "-trq", A, "-r"}, {false, true, true, false, false, 1, true}, A, {}},
		{{A, B}, {false, false, false, false, false, 1, true}, A, {}},
		{{M, B}, {false, false, false, false, false, 1, true}, B, {M}},
		{{M, M + "2"}, {false, false, false, false, false, 1, true}, "", {M, M + "2"}},
		{{"-"}, {false, false, false, false, false, 1, true}, "", {}},
	};
	for (const Row& row : rows) {
		// rfind from position 0 matches only at the start, so this is a prefix test and other
		// arguments pass through unchanged.
		auto subst = [&](const std::string& s) {
			if (s.rfind(A, 0) == 0)
				return m_projectA + s.substr(A.size());
			if (s.rfind(B, 0) == 0)
				return m_projectB + s.substr(B.size());
			if (s.rfind(M, 0) == 0)
				return m_missing + s.substr(M.size());
			return s;
		};
		std::vector<std::string> args;
		std::string trace;
		for (const std::string& a : row.args) {
			args.push_back(subst(a));
			trace += a + " ";
		}
		SCOPED_TRACE(trace);
		// A fresh SolverFlags per row keeps flags set by one command line from leaking into the
		// next.
		SolverFlags f;
		std::string err = parse(f, args);
		expectFlags(f, row.expected);
		EXPECT_EQ(f.executable, "zorsolver");
		EXPECT_EQ(f.projectFile, row.projectFile.empty() ? "" : subst(row.projectFile));
		std::string expectedErr;
		// Each unreadable file yields exactly one such line, in argument order; every other
		// mistake, such as a wrong option, prints nothing to the error stream.
		for (const std::string& u : row.unreadable)
			expectedErr += "Cannot open project file '" + subst(u) + "' !\n";
		EXPECT_EQ(err, expectedErr);
	}
}

// The output capture lives in its own block so cout is restored before comparing; the error
// capture spans the test to show showSyntax writes nothing there.
TEST_F(SolverFlagsTest, ShowSyntax) {
	StreamCapture err(std::cerr);
	std::string text;
	{
		StreamCapture out(std::cout);
		SolverFlags().showSyntax();
		text = out.text();
	}
	// Compared byte for byte, blank lines and the column alignment of the descriptions included.
	const char* expected =
		"\n"
		"Command line options generally supported by Zorivan solvers\n"
		"-----------------------------------------------------------\n"
		"\n"
		"Syntax: solver [options] <projectfile>\n"
		"\n"
		"Options:\n"
		"  -x, --closeonexit    Close console window after finishing simulation\n"
		"  -r, --restart        Continue stopped calculation from last output\n"
		"  -t, --testinit       Run the initialization and stop then\n"
		"  -v0 .. -v4           Set verbose level for solver output:\n"
		"                       from 0 (very little) to 4 (very verbose)\n"
		"  -d, --disableheaders Do not print the headers in the output log\n"
		"  -h, --help           Show additional help\n"
		"\n"
		"You can combine the options. The implementation of these options\n"
		"depends on the specific solver.\n";
	EXPECT_EQ(text, expected);
	EXPECT_EQ(err.text(), "");
}
