#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// A Bit Rate cell's text of a rate in kbit/s, "[128K]", as the probe and the tag pass write it.
QString BitRateText(int kbps);
// The rate a Bit Rate cell names; none for "[unknown]", "[VBR]", an empty cell or another text.
std::optional<int> BitRateNumber(QStringView text);
