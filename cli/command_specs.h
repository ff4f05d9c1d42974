#pragma once

#include "cli/command_line.h"

// The command lines of kelvra-cli's commands, in the order its list shows them.
namespace cli {

extern const CommandSpec ReplayCommand, SimulateCommand, InfoCommand, ConvertCommand, ExportCommand,
    RenderCommand, StatsCommand, EventsCommand, KineticsCommand, BreakpointCommand, QualityCommand,
    RecoverCommand, RecordCommand, ScanCommand;

}  // namespace cli
