#include "maintenance/line_edits.h"

#include "core/data_file.h"
#include "core/list_lines.h"
#include "core/list_text.h"
#include "core/text_file_writer.h"

qsizetype FindRecordByPath(const RecordTable& records, const QString& path)
{
    for (size_t i = 0; i < records.size(); ++i) {
        const CatalogueRecord& record = records[i];
        if (record.Directory.size() + record.FileName.size() == path.size() &&
            path.endsWith(record.FileName) && path.startsWith(record.Directory))
            return qsizetype(i);
    }
    return -1;
}

QString UpdatedSummaryLine(const AppState& state)
{
    return EditedSummaryLine(qint64(state.records.size()), TotalSize(state.records), state.clock());
}

bool ReplaceSummaryLine(AppState& state)
{
    const qsizetype line = state.listLines.findContaining(QStringLiteral("Total: "));
    if (line < 0)
        return false;
    state.listLines.replace(line, UpdatedSummaryLine(state));
    return true;
}

void WriteOpenDataFile(const AppState& state)
{
    WriteDataFile(state.openDataFilePath(), state.records);
}

void WriteOpenListLines(const AppState& state)
{
    TextFileWriter file(state.openList.path);
    state.listLines.writeTo(file);
    file.commit();
}
