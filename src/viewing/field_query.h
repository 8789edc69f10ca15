#pragma once

#include "core/list/audio_fields.h"
#include "core/list/catalogue_record.h"
#include "core/text/case_ignored_search.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A term of a field search that cannot be read, and why.
struct UnreadableTerm {
    QString term;
    QString reason;
};

// A field search: terms that must all match. `field:text` matches where the field's text contains
// the text, case ignored; `field:A..B` (inclusive), `field:>N` and `field:<N` (strict) compare a
// number field; "…" makes a phrase one term; a term without a field searches the names as Search
// List does; a bare AND between terms is allowed.
class FieldQuery {
public:
    // The terms one by one (one argument a term); an unreadable one is told in `error`.
    static std::optional<FieldQuery> Parse(const QStringList& terms, UnreadableTerm& error);
    // The terms of a text typed in a box: split at blanks outside quotes.
    static QStringList SplitTerms(const QString& text);
    // True when one of the typed terms names a field, so that the text is a field search rather than
    // the plain text of a name search.
    static bool NamesAField(const QStringList& terms);

    bool matches(const CatalogueRecord& record, const AudioFields* fields) const;
    // Whether any term needs the tag cache.
    bool needsTags() const;
    // The fields its terms name, in their order.
    std::vector<ListColumn> fields() const;

private:
    struct Term {
        std::optional<ListColumn> field; // none: the name, as Search List searches it
        enum Kind { Contains, Range, Above, Below } kind = Contains;
        QString text;
        qint64 low = 0;
        qint64 high = 0;
    };
    std::vector<Term> terms_;
    std::vector<CaseIgnoredSearch> searches_; // one per Contains term, in order
};
