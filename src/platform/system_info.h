#pragma once

#include <QString>

// Reads a text value of the registry below the local-machine root; false (and an empty value)
// when the key or value cannot be read. Always false where there is no registry.
bool GetKeyValue(const QString& KeyName, const QString& SubKeyRef, QString& KeyVal);

// Starts the system information tool the registry names; false when there is none to start.
bool StartSysInfo();
