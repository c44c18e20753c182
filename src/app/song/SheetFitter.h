#pragma once

#include "SheetFit.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

// SheetFit for a screen: the sheet's settings and the area it may fill in,
// the fitted size and columns out. Inputs arrive one binding at a time (a
// new song brings text, key and steps together), so the fit runs once after
// they have all changed, at the next turn of the event loop; refit() runs it
// at once.
class SheetFitter : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// Fitting only while active; otherwise nothing is computed.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY inputChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY inputChanged)
    Q_PROPERTY(int transposeSteps READ transposeSteps WRITE setTransposeSteps NOTIFY inputChanged)
    Q_PROPERTY(ChordSpelling::Choice chordSpelling READ chordSpelling WRITE setChordSpelling NOTIFY
                   inputChanged)
    Q_PROPERTY(QString songKey READ songKey WRITE setSongKey NOTIFY inputChanged)
    Q_PROPERTY(bool lyricsOnly READ lyricsOnly WRITE setLyricsOnly NOTIFY inputChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY inputChanged)
    Q_PROPERTY(qreal textScale READ textScale WRITE setTextScale NOTIFY inputChanged)
    /// The chord size over the lyric size.
    Q_PROPERTY(qreal chordRatio READ chordRatio WRITE setChordRatio NOTIFY inputChanged)
    Q_PROPERTY(qreal areaWidth READ areaWidth WRITE setAreaWidth NOTIFY inputChanged)
    Q_PROPERTY(qreal areaHeight READ areaHeight WRITE setAreaHeight NOTIFY inputChanged)

    /// The room between two columns.
    Q_PROPERTY(qreal columnGap READ columnGap CONSTANT)
    /// The fitted lyric size; 0 until a fit ran.
    Q_PROPERTY(qreal fontSize READ fontSize NOTIFY fitted)
    /// The text of each column, the first (rightmost) first.
    Q_PROPERTY(QStringList columns READ columns NOTIFY fitted)
    /// Nothing fitted: one column at the width, which scrolls.
    Q_PROPERTY(bool scrolls READ scrolls NOTIFY fitted)

public:
    explicit SheetFitter(QObject *parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);
    QString text() const { return m_options.text; }
    void setText(const QString &text);
    int transposeSteps() const { return m_options.transposeSteps; }
    void setTransposeSteps(int steps);
    ChordSpelling::Choice chordSpelling() const { return m_options.spelling; }
    void setChordSpelling(ChordSpelling::Choice choice);
    QString songKey() const { return m_options.key; }
    void setSongKey(const QString &key);
    bool lyricsOnly() const { return m_options.lyricsOnly; }
    void setLyricsOnly(bool lyricsOnly);
    QString fontFamily() const { return m_options.fontFamily; }
    void setFontFamily(const QString &family);
    qreal textScale() const { return m_options.textScale; }
    void setTextScale(qreal scale);
    qreal chordRatio() const { return m_chordRatio; }
    void setChordRatio(qreal ratio);
    qreal areaWidth() const { return m_area.width(); }
    void setAreaWidth(qreal width);
    qreal areaHeight() const { return m_area.height(); }
    void setAreaHeight(qreal height);

    static qreal columnGap() { return SheetFit::kColumnGap; }
    qreal fontSize() const { return m_result.fontSize; }
    QStringList columns() const { return m_result.columns; }
    bool scrolls() const { return m_result.scrolls; }

    // Fits now, whatever is scheduled.
    Q_INVOKABLE void refit();

Q_SIGNALS:
    void inputChanged();
    void fitted();

private:
    template <typename T>
    void change(T &field, const T &value);
    void schedule();

    bool m_active = false;
    ChordSheetLayout::Options m_options;
    qreal m_chordRatio = 0.85;
    QSizeF m_area;
    SheetFit::Result m_result;
    bool m_scheduled = false;
};
