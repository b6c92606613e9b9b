#ifndef ZORIVAN_SolverFlagsH
#define ZORIVAN_SolverFlagsH

#include <string>

namespace ZORIVAN {

/// The options of one solver run as given on the command line, and their
/// parser. A plain record, copied into the project.
class SolverFlags {
public:
	SolverFlags() = default;

	/// Parses the process arguments. Never throws: a wrong command line sets
	/// `error`, and parsing goes on so that every unreadable project file is
	/// reported ("Cannot open project file '...' !" on the error stream; the
	/// message handler does not exist yet when this runs). An argument of one
	/// minus and a flag letter is a cluster of the letters x, r, t, h and d,
	/// "-v" and one digit 0 to 4, or "-restart", "-testinit", "-help" or
	/// "-disableheaders"; anything else there is wrong. One whose second
	/// character is no option letter is ignored.
	void readParams(int argc, char** argv);

	/// Writes the command-line syntax to the standard output.
	void showSyntax() const;

	/// Close the console window after the simulation (-x, --closeonexit).
	bool closeOnExit = false;
	/// Continue a stopped calculation from the last output (-r, --restart).
	bool restart = false;
	/// Run the initialisation and stop (-t, --testinit).
	bool testInit = false;
	/// Show additional help (-h, --help).
	bool help = false;
	/// Do not print the headers in the output log (-d, --disableheaders).
	bool disableHeaders = false;
	/// Verbosity of the console output, 0 (very little) to 4 (-v0 .. -v4).
	int verbosityLevel = 1;
	/// Set by any wrong argument or a missing project file.
	bool error = false;
	/// The first process argument.
	std::string executable;
	/// The one argument that is not an option.
	std::string projectFile;

private:
	/// Sets the flag of a short option letter (x, r, t, h, d).
	void setFlag(char letter);
};

} // namespace ZORIVAN

#endif // ZORIVAN_SolverFlagsH
