#pragma once

#include <string>
#include <vector>

// Each sub-command of tarvolen-cli takes its arguments (without the command
// name) and returns the process exit status. Errors go to standard error.
using CliArgs = std::vector<std::string>;

struct CliCommand {
  const char* name;
  const char* usage;
  int (*run)(const CliArgs& args);
};

// The table of sub-commands, defined in main.cpp.
const std::vector<CliCommand>& CliCommands();
