/*
 * Turns the words of a field search into terms and tests catalogue records against them. Typed
 * text is first split into terms. Parse then reads each one as a text to find or as number bounds,
 * and stops at the first it cannot read. A parsed query is matched record by record, with values
 * taken from the record itself or, for tag columns, from the audio fields handed in. Text terms
 * keep their prepared searches in a second list, which matching walks in step with the terms.
 */
#include "viewing/field_query.h"

#include "core/list/bit_rate_text.h"

namespace {

// Only these columns accept a range or a bound; Parse refuses a comparison on any other.
bool IsNumberField(ListColumn column)
{
    switch (column) {
    case ListColumn::Size:
    case ListColumn::BitRate:
    case ListColumn::Track:
    case ListColumn::Disc:
    case ListColumn::Year:
    case ListColumn::Length:
    case ListColumn::AudioBitRate:
    case ListColumn::SampleRate:
    case ListColumn::Channels:
        return true;
    default:
        return false;
    }
}

// The field name of a term ("artist" of "artist:abba"): letters before a colon; empty for none.
QString FieldNameOf(const QString& term)
{
    // A colon in first place names nothing, and any character before it that is not a letter makes
    // the whole term plain text: "12:30" is sought as it stands, while "foo:30" yields "foo",
    // which Parse refuses if no column has that name.
    const qsizetype colon = term.indexOf(u':');
    if (colon <= 0)
        return {};
    for (qsizetype i = 0; i < colon; ++i) {
        if (!term.at(i).isLetter())
            return {};
    }
    return term.left(colon);
}

// A phrase's quotes are no part of what is sought.
QString Unquoted(const QString& text)
{
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        return text.mid(1, text.size() - 2);
    return text;
}

std::optional<qint64> Number(const QString& text)
{
    bool ok = false;
    // Empty text, stray characters and numbers beyond 64 bits all leave ok false, so they give no
    // number rather than 0.
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString RecordText(const CatalogueRecord& record, const AudioFields* fields, ListColumn column)
{
    switch (column) {
    case ListColumn::Directory:
        return record.Directory;
    case ListColumn::Name:
        return record.FileName;
    case ListColumn::Size:
        return QString::number(record.Size);
    case ListColumn::BitRate:
        return record.BitRate;
    case ListColumn::Label:
        return record.DiskLabel;
    default:
        // Without audio fields a tag column reads as empty text.
        return fields ? AudioCell(*fields, column) : QString();
    }
}

// Gives no value where the bit-rate text holds no number or a tag column has no audio fields;
// matches() then fails the term, so an unknown year satisfies neither year:<1980 nor year:>1980.
std::optional<qint64> RecordNumber(const CatalogueRecord& record, const AudioFields* fields,
                                   ListColumn column)
{
    if (column == ListColumn::Size)
        return record.Size;
    if (column == ListColumn::BitRate) {
        const std::optional<int> kbps = BitRateNumber(record.BitRate);
        return kbps ? std::optional<qint64>(*kbps) : std::nullopt;
    }
    return fields ? AudioNumber(*fields, column) : std::nullopt;
}

} // namespace

QStringList FieldQuery::SplitTerms(const QString& text)
{
    QStringList terms;
    QString term;
    bool quoted = false;
    for (const QChar c : text) {
        // The quote only toggles the state and is still added to the term below, because Parse
        // needs it to tell a quoted value from a comparison. An unclosed quote carries the term on
        // to the end of the text.
        if (c == u'"')
            quoted = !quoted;
        if (c.isSpace() && !quoted) {
            if (!term.isEmpty())
                terms.append(std::exchange(term, QString()));
            continue;
        }
        term += c;
    }
    if (!term.isEmpty())
        terms.append(term);
    return terms;
}

bool FieldQuery::NamesAField(const QStringList& terms)
{
    return std::any_of(terms.cbegin(), terms.cend(),
                       [](const QString& term) { return ListColumnNamed(FieldNameOf(term)).has_value(); });
}

std::optional<FieldQuery> FieldQuery::Parse(const QStringList& terms, UnreadableTerm& error)
{
    FieldQuery query;
    const auto refuse = [&](const QString& term, const QString& reason) {
        error = {term, reason};
        return std::nullopt;
    };
    for (const QString& term : terms) {
        // Only the bare capitals are skipped: "and", or AND within quotes, is sought as text.
        if (term == QLatin1String("AND"))
            continue;
        Term parsed;
        const QString fieldName = FieldNameOf(term);
        QString value = term;
        if (!fieldName.isEmpty()) {
            parsed.field = ListColumnNamed(fieldName);
            if (!parsed.field)
                return refuse(term, QStringLiteral("\"%1\" is not a field").arg(fieldName));
            // Skips the name and its colon: for year:1970..1979 the name has 4 characters, so the
            // value starts at 5.
            value = term.mid(fieldName.size() + 1);
        }
        value = Unquoted(value);
        if (value.isEmpty())
            return refuse(term, QStringLiteral("it has nothing to search for"));
        // Looks at the term as typed, since the quotes are already gone from value: title:">5"
        // seeks the text >5, whereas title:>5 is a comparison and is refused for a text field.
        // Without a field the comparison signs are ordinary text.
        const bool compares =
            !term.mid(fieldName.size() + (fieldName.isEmpty() ? 0 : 1)).startsWith(u'"') &&
            (value.startsWith(u'>') || value.startsWith(u'<') || value.contains(QLatin1String("..")));
        if (parsed.field && compares) {
            if (!IsNumberField(*parsed.field))
                return refuse(term, QStringLiteral("%1 is not a number field").arg(fieldName));
            if (value.startsWith(u'>') || value.startsWith(u'<')) {
                const std::optional<qint64> bound = Number(value.mid(1));
                if (!bound)
                    return refuse(term, QStringLiteral("\"%1\" is not a whole number").arg(value.mid(1)));
                parsed.kind = value.startsWith(u'>') ? Term::Above : Term::Below;
                // Both ends get the bound, so matches() can test Above against low and Below
                // against high.
                parsed.low = parsed.high = *bound;
            } else {
                // In 1970..1979 the dots are at 4, so the ends are the first 4 characters and
                // those from 6 on. An open range such as 1970.. is refused, as its empty end is no
                // number.
                const qsizetype dots = value.indexOf(QLatin1String(".."));
                const std::optional<qint64> low = Number(value.left(dots));
                const std::optional<qint64> high = Number(value.mid(dots + 2));
                if (!low || !high)
                    return refuse(
                        term, QStringLiteral("a range needs a whole number at each end, as in 1970..1979"));
                parsed.kind = Term::Range;
                parsed.low = *low;
                parsed.high = *high;
            }
        } else {
            parsed.text = value;
            // Added only for Contains terms and in their order; matches() relies on this to pair
            // the two lists.
            query.searches_.emplace_back(value);
        }
        query.terms_.push_back(parsed);
    }
    // Reached with no terms when the list was empty or held nothing but AND.
    if (query.terms_.empty())
        return refuse(terms.join(u' '), QStringLiteral("it has no term to search for"));
    return query;
}

bool FieldQuery::needsTags() const
{
    // Relies on the order of ListColumn: the columns numbered below kRecordColumnCount are
    // answered by the record, the others by its tags.
    return std::any_of(terms_.cbegin(), terms_.cend(),
                       [](const Term& term) { return term.field && int(*term.field) >= kRecordColumnCount; });
}

std::vector<ListColumn> FieldQuery::fields() const
{
    std::vector<ListColumn> named;
    for (const Term& term : terms_) {
        // A field named by two terms is listed twice.
        if (term.field)
            named.push_back(*term.field);
    }
    return named;
}

bool FieldQuery::matches(const CatalogueRecord& record, const AudioFields* fields) const
{
    size_t search = 0;
    for (const Term& term : terms_) {
        if (term.kind == Term::Contains) {
            // The index moves on only here, so number terms in between do not shift the pairing.
            const CaseIgnoredSearch& sought = searches_[search++];
            if (!sought.foundIn(term.field ? RecordText(record, fields, *term.field) : record.FileName))
                return false;
            continue;
        }
        // The field is always set here, because Parse gives a kind other than Contains only to
        // terms with one.
        const std::optional<qint64> value = RecordNumber(record, fields, *term.field);
        if (!value)
            return false;
        // Each test is for failure: year:>1970 turns down 1970 and passes 1971, while 1970..1979
        // passes both of its ends.
        if ((term.kind == Term::Range && (*value < term.low || *value > term.high)) ||
            (term.kind == Term::Above && *value <= term.low) ||
            (term.kind == Term::Below && *value >= term.high))
            return false;
    }
    return true;
}
