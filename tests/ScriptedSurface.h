#pragma once

#include "RunSurface.h"

#include <QMap>
#include <QStringList>
#include <functional>

// Stands in for the person at the window: the field texts are preset, the
// answers to the depth prompts are scripted, and everything the run does to
// the window is recorded.
class ScriptedSurface : public RunSurface
{
public:
    QMap<InputField, QString> inputs{{InputField::Nzp, QStringLiteral("1")},
                                     {InputField::q, QStringLiteral("100")},
                                     {InputField::B, QStringLiteral("10")},
                                     {InputField::z, QStringLiteral("1")}};
    QStringList answers; // given in order; "" once they run out, as Cancel
    QLocale regional{QLocale::C};
    // What else happens while a prompt or a message is shown, given its text.
    std::function<void(const QString &text)> meanwhile;

    QMap<OutputField, QString> outputs;
    QStringList prompts;
    QStringList messages;

    QString readField(InputField field) override { return inputs.value(field); }
    void setField(OutputField field, const QString &text) override { outputs[field] = text; }
    QString ask(const QString &prompt) override
    {
        prompts << prompt;
        if (meanwhile)
            meanwhile(prompt);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    void inform(const QString &message) override
    {
        messages << message;
        if (meanwhile)
            meanwhile(message);
    }
    QLocale regionalSettings() const override { return regional; }
};
