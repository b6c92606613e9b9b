#include "model/basics/SolverFlags.h"

#include <fstream>
#include <iostream>
#include <utility>

namespace ZORIVAN {

namespace {

/// The flag letter of an option word ("restart" for "--restart" or
/// "-restart"), 0 for a word that is none.
char optionLetter(const std::string& word) {
	static const std::pair<const char*, char> WORDS[] = {
	    {"closeonexit", 'x'}, {"restart", 'r'}, {"testinit", 't'}, {"help", 'h'}, {"disableheaders", 'd'}};
	for (const auto& w : WORDS)
		if (word == w.first)
			return w.second;
	return 0;
}

} // namespace

void SolverFlags::setFlag(char letter) {
	switch (letter) {
	case 'x': closeOnExit = true; break;
	case 'r': restart = true; break;
	case 't': testInit = true; break;
	case 'h': help = true; break;
	case 'd': disableHeaders = true; break;
	default: break;
	}
}

void SolverFlags::readParams(int argc, char** argv) {
	if (argc > 0 && argv[0] != nullptr)
		executable = argv[0];
	projectFile.clear();
	for (int i = 1; i < argc; ++i) {
		const std::string arg = argv[i];
		if (arg.empty() || arg[0] != '-') {
			if (!projectFile.empty()) {
				error = true; // a second project file
				continue;
			}
			projectFile = arg;
			std::ifstream in(projectFile);
			if (!in) {
				std::cerr << "Cannot open project file '" << projectFile << "' !" << std::endl;
				error = true;
				// A later file argument is taken as the project file again.
				projectFile.clear();
			}
			continue;
		}
		if (arg.size() < 2)
			continue; // a lone minus sign
		// a cluster of flag letters sets each of them ("-tr" is "-t -r"), so
		// that no letter of it is lost
		if (arg.find_first_not_of("xrthd", 1) == std::string::npos) {
			for (std::size_t c = 1; c < arg.size(); ++c)
				setFlag(arg[c]);
			continue;
		}
		switch (arg[1]) {
		case 'x':
		case 'r':
		case 't':
		case 'h':
		case 'd':
			// an option word with one minus; anything else that begins with
			// a flag letter says more than that letter ("-trv0", "-tR"), and
			// taken by the letter alone it would cut or replace results
			if (optionLetter(arg.substr(1)) == arg[1])
				setFlag(arg[1]);
			else
				error = true;
			break;
		case 'v':
			// exactly one digit: "-v0r" or "-v3x" are no verbosity
			if (arg.size() != 3) {
				error = true;
				break;
			}
			verbosityLevel = arg[2] - '0';
			if (verbosityLevel < 0 || verbosityLevel > 4)
				error = true;
			break;
		case '-':
			if (const char letter = optionLetter(arg.substr(2)))
				setFlag(letter);
			else
				error = true;
			break;
		default:
			break; // no option letter (-q, -closeonexit): ignored
		}
	}
	if (projectFile.empty())
		error = true;
}

void SolverFlags::showSyntax() const {
	std::cout << "\n"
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
				 "depends on the specific solver."
			  << std::endl;
}

} // namespace ZORIVAN
