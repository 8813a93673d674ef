#pragma once

#include <QString>
#include <stdexcept>

// The one error that the calculation raises to its caller. The message is meant
// for the person at the window: it names the field or file and what is wrong.
class CalculationError : public std::runtime_error
{
public:
    enum class Kind {
        Unreadable, // a text that is not a finite number
        ZeroDepth,  // z = 0 would divide by zero
        Overflow,   // a result beyond the range of a double
        NoSuchSlot, // a depth number outside 1..MaxDepths
        FileCreate, // Output.txt could not be created or emptied
        FileWrite,  // writing Output.txt failed (disk full, ...)
    };

    CalculationError(Kind kind, const QString &message);

    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }

private:
    Kind m_kind;
    QString m_message;
};
