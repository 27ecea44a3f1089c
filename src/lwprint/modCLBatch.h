// Work from a batch file (/batch) or from lines typed at lwprint's own prompt (an empty command
// line): each line is a complete command line and runs as a pass of its own. Also the usage
// text that /help and the prompt's "help" write.
#pragma once
#include <QString>
#include <QStringList>

namespace modCLBatch {
// How deep batch files may call one another (a file that runs itself stops there).
inline constexpr int kMaxBatchNesting = 16;
// The largest batch file read, in megabytes; its lines are held to the console's longest line
// (console::kMaxLineBytes).
inline constexpr int kMaxBatchMegabytes = 8;

// Runs every non-blank line of the file between the lines "Batch file processing started" and
// "Batch file processing complete". True when the file was read and every line succeeded.
bool parseBatchOption(const QString &path);
// True while the lines of a batch file run: no one is there to answer a question.
bool isRunningBatchFile();
// The prompt "lwprint :\>" until "quit", "exit" or the end of the input. True when every line
// run there succeeded.
bool invokeCLPrompt();
void printUsage();
// The lines of the usage text: 34 in English.
const QStringList &getUsageText();
} // namespace modCLBatch
