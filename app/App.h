#pragma once

namespace app {

/// Runs the program with its command line; returns the exit status.
int Run(int argc, char** argv);

}  // namespace app
