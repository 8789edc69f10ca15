#include "app/cli/cli_command.h"
#include "platform/system_codec.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A cell as the table prints it: TAB, CR, LF and backslash written as \t, \r, \n and \\, so that
// every row is one line of five cells.
QString EscapedCell(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\t':
            escaped += QLatin1String("\\t");
            break;
        case u'\r':
            escaped += QLatin1String("\\r");
            break;
        case u'\n':
            escaped += QLatin1String("\\n");
            break;
        case u'\\':
            escaped += QLatin1String("\\\\");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

bool NeedsEscape(QStringView text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c == u'\t' || c == u'\r' || c == u'\n' || c == u'\\'; });
}

// The bytes of a cell in the system code page, escaped.
std::string CellBytes(QStringView text)
{
    const QByteArray bytes = EncodeText(NeedsEscape(text) ? EscapedCell(text) : text.toString());
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// Collects the table's text in the system code page and hands it to stdout in large pieces: a
// million rows written cell by cell through a text stream cost more than building the whole table.
class TableOut {
public:
    TableOut() { buffer_.reserve(kFlushAt + 4096); }
    ~TableOut() { flush(); }

    void add(char c)
    {
        buffer_.push_back(c);
        if (buffer_.size() >= kFlushAt)
            flush();
    }
    void add(const char* bytes, size_t length) { buffer_.append(bytes, length); }
    void add(const std::string& bytes) { buffer_.append(bytes); }
    void add(QStringView text)
    {
        const char16_t* units = text.utf16();
        qsizetype i = 0;
        while (i < text.size() && units[i] < 0x80)
            ++i;
        const size_t ascii = buffer_.size();
        buffer_.resize(ascii + size_t(i));
        for (qsizetype k = 0; k < i; ++k)
            buffer_[ascii + size_t(k)] = char(units[k]);
        if (i < text.size()) {
            // What precedes is ASCII, so the rest starts no later than a whole character.
            const QByteArray rest = EncodeText(text.mid(i).toString());
            buffer_.append(rest.constData(), size_t(rest.size()));
        }
    }
    void flush()
    {
        std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
        std::fflush(stdout);
        buffer_.clear();
    }

private:
    static constexpr size_t kFlushAt = 1 << 20;
    std::string buffer_;
};

} // namespace

void PrintTable(const CliHost& host)
{
    auto& table = const_cast<CliHost&>(host).table();
    // The repeating texts are encoded once each; rows in Name order visit the folders at random.
    const auto encodedPool = [&](int column) {
        std::vector<std::string> encoded;
        for (const QString& text : table.pooledTexts(column))
            encoded.push_back(CellBytes(text));
        return encoded;
    };
    const std::vector<std::string> directories = encodedPool(CatalogueTable::DirectoryColumn);
    const std::vector<std::string> bitRates = encodedPool(CatalogueTable::BitRateColumn);
    const std::vector<std::string> diskLabels = encodedPool(CatalogueTable::DiskLabelColumn);
    TableOut out;
    table.forEachRowView([&](const CatalogueTable::RowView& view) {
        if (!view.separator) {
            out.add(directories[view.directory]);
            out.add('\t');
            if (NeedsEscape(*view.name))
                out.add(CellBytes(*view.name));
            else
                out.add(*view.name);
            out.add('\t');
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, view.size).ptr;
            out.add(digits, size_t(end - digits));
            out.add('\t');
            out.add(bitRates[view.bitRate]);
            out.add('\t');
            out.add(diskLabels[view.diskLabel]);
        }
        out.add('\n');
    });
    out.add(u"Status: ");
    out.add(host.status);
    out.add('\n');
}

int CliExitStatus(const CliHost& host)
{
    return host.stopped ? 1 : 0;
}
