#include "core/list/bit_rate_text.h"

#include <array>

QString BitRateText(int kbps)
{
    // Every rate of the standard tables is a multiple of 8 up to 448; made once, shared after. An
    // average can be any number.
    static const std::array<QString, 57> texts = [] {
        std::array<QString, 57> made;
        for (int i = 0; i < int(made.size()); ++i)
            made[i] = QStringLiteral("[%1K]").arg(i * 8);
        return made;
    }();
    if (kbps >= 0 && kbps % 8 == 0 && kbps / 8 < int(texts.size()))
        return texts[size_t(kbps / 8)];
    return QStringLiteral("[%1K]").arg(kbps);
}

std::optional<int> BitRateNumber(QStringView text)
{
    if (text.size() < 4 || text.front() != u'[' || !text.endsWith(u"K]", Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    const int value = text.sliced(1, text.size() - 3).trimmed().toInt(&ok);
    return ok && value >= 0 ? std::optional<int>(value) : std::nullopt;
}
