#pragma once

// What every fuzz target shares: the input as a file for the readers that take a path, and a check
// that stops the run with a report, so that a wrong outcome counts as a finding like a crash does.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Writes the bytes to a file of this name in the run's own temporary folder; returns its path.
QString WriteInput(const QString& name, const QByteArray& bytes);
QString InputPath(const QString& name);
QByteArray ReadInput(const QString& path);

// Reports what went wrong and aborts.
[[noreturn]] void FuzzFailure(const char* file, int line, const char* condition, const QString& detail);

#define FUZZ_CHECK(condition, detail)                                                                        \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            FuzzFailure(__FILE__, __LINE__, #condition, (detail));                                           \
    } while (false)

inline QByteArray InputBytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Takes the input apart into pieces for targets that need several texts: each piece ends at a
// zero byte or at the end of the input.
class InputPieces {
public:
    InputPieces(const std::uint8_t* data, std::size_t size) : bytes_(InputBytes(data, size)) {}
    QByteArray next();
    QString nextText() { return QString::fromUtf8(next()); }
    int nextByte();
    QByteArray rest() const { return bytes_.mid(at_); }

private:
    QByteArray bytes_;
    qsizetype at_ = 0;
};
