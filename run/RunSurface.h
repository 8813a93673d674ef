#pragma once

#include <QLocale>
#include <QString>

class DepthTable;

enum class InputField { Nzp, q, B, z };
enum class OutputField { K, qz };

// What a calculation run needs from the window it works for.
class RunSurface
{
public:
    virtual ~RunSurface() = default;

    // The field's current text, untouched.
    virtual QString readField(InputField field) = 0;
    // Replaces the text of a result field.
    virtual void setField(OutputField field, const QString &text) = 0;
    // A modal prompt titled "Dravik" with no preset answer; Cancel gives "".
    virtual QString ask(const QString &prompt) = 0;
    // A modal information box titled "Dravik"; returns when dismissed.
    virtual void inform(const QString &message) = 0;
    // The regional settings that numbers are read and written with.
    virtual QLocale regionalSettings() const = 0;
    // The run got to its end, leaving rows 1 to `rows` of `table`; a run that
    // ends early never calls it. A window that shows nothing of it may ignore it.
    virtual void finished(const DepthTable &table, int rows)
    {
        (void)table;
        (void)rows;
    }
};
