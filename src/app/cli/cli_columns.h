#pragma once

#include "app/cli/cli_command.h"
#include "core/list/audio_fields.h"

#include <vector>

// Takes `--columns C,C,...` out of the arguments, wherever it stands: the five of every list when
// there is none. False, with a line on standard error, for an unknown column or a missing list.
bool TakeColumnsOption(QStringList& args, std::vector<ListColumn>& columns);

// The table printed as PrintTable prints it, with these columns in this order; a tag column shows
// what the list's database holds. False, with a message, when the database cannot be read.
bool PrintTableColumns(CliContext& context, const std::vector<ListColumn>& columns);
