#pragma once

#include <QString>

#include <functional>
#include <vector>

// The program starts in a fixed order, each step finished before the next
// begins: the interface binding exists, then the store is opened, then the
// window is prepared, then the root view runs. The order matters because the
// root view reads settings from the store on its first frame, and because a
// store that cannot be opened (a locked or damaged data folder) must stop the
// start before any window appears.
//
// The steps report failure by throwing; the sequence catches, stops, and says
// which step failed so the user gets one clear line instead of a half-built
// window.
class StartupSequence
{
public:
    struct Step
    {
        QString name;
        std::function<void()> run;
    };

    struct Result
    {
        bool ok = true;
        QString failedStep; // empty when ok
        QString message;    // the failing step's own description
    };

    void addStep(QString name, std::function<void()> run);

    // Runs the steps in the order they were added. A step that throws ends the
    // sequence; the steps after it never run.
    Result run() const;

private:
    std::vector<Step> m_steps;
};
