#pragma once

#include "support/scripted_host.h"

// A host that keeps only the last status text, as the CLI's does, and lets no events through; the
// GUI's throttles its repaints.
class BenchHost : public ScriptedHost {
public:
    void setStatus(const QString& text) override { status = text; }
    void yield() override {}
};
