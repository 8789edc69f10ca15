/*
 * Three commands that read, write and remove the tag of one file, without opening a list. Reading
 * prints the fields as labelled lines, while the other two pass their result through a shared
 * function that turns it into a message and an exit status.
 */
#include "app/cli/cli_command.h"
#include "id3/tag_block.h"
#include "id3/tag_editor_commands.h"

#include <QTextStream>

namespace {

const char* const kWriteUsage =
    "FILE [--title T] [--artist A] [--album B] [--year Y] [--comment C] [--genre G]";

// The window shows nothing for failures other than access ones; a script still needs to know.
int Finish(CliContext& context, TagResult result, const char* command)
{
    // An access failure is told through the host, and its state gives the status; other failures
    // are written to standard error with a fixed status of 1.
    switch (result) {
    case TagResult::Success:
        return 0;
    case TagResult::AccessFailure:
        ShowTagFailure(context.host, result);
        return CliExitStatus(context.host);
    case TagResult::OtherFailure:
        QTextStream(stderr) << command << ": " << context.args.first() << " could not be written.\n";
        return 1;
    }
    // Reached only by a value outside the named results, and counted as a failure.
    return 1;
}

int TagRead(CliContext& context)
{
    if (context.args.size() != 1)
        return CliUsage("tag-read", "FILE");
    QTextStream out(stdout);
    const std::optional<TagFields> tag = ReadTag(context.args.first());
    // A file without a tag is a normal answer, so the status is 0.
    if (!tag) {
        out << "no tag\n";
        return 0;
    }
    out << "Title: " << tag->title << '\n'
        << "Artist: " << tag->artist << '\n'
        << "Album: " << tag->album << '\n'
        << "Year: " << tag->year << '\n'
        << "Comment: " << tag->comment << '\n'
        << "Genre: " << tag->genre << '\n';
    return 0;
}

int TagWrite(CliContext& context)
{
    if (context.args.isEmpty())
        return CliUsage("tag-write", kWriteUsage);
    // Starts from empty-handed defaults: the file's present tag is not read here, so options left
    // out keep what TagFields starts with.
    TagFields fields;
    const std::pair<const char*, QString*> options[] = {
        {"--title", &fields.title}, {"--artist", &fields.artist},   {"--album", &fields.album},
        {"--year", &fields.year},   {"--comment", &fields.comment}, {"--genre", &fields.genre},
    };
    // Options come in pairs after FILE, hence the start at 1 and the step of 2. "FILE --title" has
    // two arguments, so at i = 1 the value is missing and the usage is shown. A repeated option
    // keeps its last value, and the file is not touched until all pairs are read.
    for (qsizetype i = 1; i < context.args.size(); i += 2) {
        QString* field = nullptr;
        for (const auto& [name, target] : options) {
            if (context.args.at(i) == QLatin1String(name))
                field = target;
        }
        if (!field || i + 1 >= context.args.size())
            return CliUsage("tag-write", kWriteUsage);
        *field = context.args.at(i + 1);
    }
    return Finish(context, WriteTag(context.args.first(), fields), "tag-write");
}

int TagRemove(CliContext& context)
{
    if (context.args.size() != 1)
        return CliUsage("tag-remove", "FILE");
    return Finish(context, RemoveTag(context.args.first()), "tag-remove");
}

const CliRegistration kTagRead({"tag-read", "FILE", TagRead});
// The same text as kWriteUsage, so a new option has to be added to both as well as to the table in
// TagWrite.
const CliRegistration
    kTagWrite({"tag-write", "FILE [--title T] [--artist A] [--album B] [--year Y] [--comment C] [--genre G]",
               TagWrite});
const CliRegistration kTagRemove({"tag-remove", "FILE", TagRemove});

} // namespace
