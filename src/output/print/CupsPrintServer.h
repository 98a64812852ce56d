#pragma once

#include "output/print/PrintServer.h"

namespace rezori {

// The CUPS server of this station through libcups: the one CUPS_SERVER or
// the client configuration names, else the local scheduler.
class CupsPrintServer final : public PrintServer {
public:
    Queue queue(const QString& name) override;
    int findJob(const QString& queue, const QString& title) override;
    JobState jobState(const QString& queue, int job) override;
};

}  // namespace rezori
