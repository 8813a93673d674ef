#pragma once

class DepthTable;
class RunSurface;

namespace modRun {

inline constexpr const char *CompletionMessage =
    "The file Output.txt was wrote with outputs, click File + Show File to open it";

// The Run command. With Nzp = 1 it shows K and qz for the depth z in the
// window; with any other Nzp it asks for the depths one by one and writes the
// results file. A failure before the results file is open (an unreadable Nzp,
// in single-depth mode a zero or unreadable z, q or B, a results file that
// cannot be created or is not a regular file) is raised as CalculationError and changes nothing.
// From the moment the file is open, a depth that cannot be used or an empty
// answer ends the run silently; a table that cannot be written is raised as
// CalculationError (FileWrite), with Output.txt left empty and no completion message.
void RunCalculation(RunSurface &surface, DepthTable &table);

} // namespace modRun
