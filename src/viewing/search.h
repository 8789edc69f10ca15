#pragma once

#include "core/command/app_state.h"

#include <QStringList>

class Host;

void SearchList(AppState& state, Host& host); // by part of a file name
void SearchDisk(AppState& state, Host& host); // by whole disk label
// Search List by field terms (FieldQuery): a term it cannot read is told, quoted, with why.
void SearchFields(AppState& state, Host& host, const QStringList& terms);
