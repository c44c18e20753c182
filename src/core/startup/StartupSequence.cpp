/*
 * Holds named start-up steps in the order they are added and runs them one after another, stopping
 * at the first that throws and reporting its name and message.
 */
#include "StartupSequence.h"

#include "CoreLogging.h"

#include <exception>

void StartupSequence::addStep(QString name, std::function<void()> run)
{
    m_steps.push_back({std::move(name), std::move(run)});
}

StartupSequence::Result StartupSequence::run() const
{
    for (const Step &step : m_steps) {
        qCDebug(lcStartup) << "start-up step" << step.name;
        try {
            step.run();
        } catch (const std::exception &e) {
            // Any other thrown type still stops the sequence, with a fixed message. A default
            // Result means every step ran.
            return {false, step.name, QString::fromUtf8(e.what())};
        } catch (...) {
            return {false, step.name, QStringLiteral("unknown error")};
        }
    }
    return {};
}
