/*
 * Holds SheetFit::fit's inputs and turns a burst of changes into one fit. Every setter goes
 * through change, which signals and schedules a zero-delay timer that runs refit.
 */
#include "SheetFitter.h"

#include <QTimer>

SheetFitter::SheetFitter(QObject *parent)
    : QObject(parent)
{
}

template <typename T>
void SheetFitter::change(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT inputChanged();
    schedule();
}

void SheetFitter::setActive(bool active)
{
    change(m_active, active);
}

void SheetFitter::setText(const QString &text)
{
    change(m_options.text, text);
}

void SheetFitter::setTransposeSteps(int steps)
{
    change(m_options.transposeSteps, steps);
}

void SheetFitter::setChordSpelling(ChordSpelling::Choice choice)
{
    change(m_options.spelling, choice);
}

void SheetFitter::setSongKey(const QString &key)
{
    change(m_options.key, key);
}

void SheetFitter::setLyricsOnly(bool lyricsOnly)
{
    change(m_options.lyricsOnly, lyricsOnly);
}

void SheetFitter::setFontFamily(const QString &family)
{
    change(m_options.fontFamily, family);
}

void SheetFitter::setTextScale(qreal scale)
{
    change(m_options.textScale, scale);
}

void SheetFitter::setChordRatio(qreal ratio)
{
    change(m_chordRatio, ratio);
}

void SheetFitter::setAreaWidth(qreal width)
{
    // The whole size goes through change, so an unchanged width neither signals nor schedules.
    QSizeF area = m_area;
    area.setWidth(width);
    change(m_area, area);
}

void SheetFitter::setAreaHeight(qreal height)
{
    QSizeF area = m_area;
    area.setHeight(height);
    change(m_area, area);
}

void SheetFitter::schedule()
{
    // While inactive, changes are kept but not fitted; the setActive(true) that follows schedules
    // one fit over all of them.
    if (m_scheduled || !m_active)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        // A refit() called directly in the meantime clears the flag, so this deferred run is
        // skipped.
        if (m_scheduled)
            refit();
    });
}

void SheetFitter::refit()
{
    m_scheduled = false;
    // An empty area leaves the previous result in place and emits nothing.
    if (!m_active || m_area.width() <= 0 || m_area.height() <= 0)
        return;
    m_result = SheetFit::fit(m_options, m_chordRatio, m_area);
    Q_EMIT fitted();
}
