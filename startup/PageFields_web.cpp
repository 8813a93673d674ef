#include "PageFields.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <emscripten/val.h>

namespace PageFields {

namespace {

using emscripten::val;

// The <input> Qt made for the field, found by the field's name at the end of
// the id Qt gives it; nothing until screen reader support is on.
val shadowOf(const QLineEdit &field)
{
    const val host =
        val::global("document").call<val>("getElementById", std::string("qt-shadow-container"));
    if (host.isNull() || host.isUndefined() || host["shadowRoot"].isNull())
        return val::null();
    const std::string selector = "input[id$='." + field.objectName().toStdString() + "']";
    return host["shadowRoot"].call<val>("querySelector", selector);
}

void show(const QLineEdit &field)
{
    val input = shadowOf(field);
    if (input.isNull() || input.isUndefined())
        return;
    QString name;
    if (QAccessibleInterface *accessible =
            QAccessible::queryAccessibleInterface(const_cast<QLineEdit *>(&field)))
        name = accessible->text(QAccessible::Name);
    input.call<void>("setAttribute", std::string("aria-label"), name.toStdString());
    input.set("value", field.text().toStdString());
    input.set("readOnly", field.isReadOnly());
}

} // namespace

void follow(QWidget &window)
{
    const QPointer<QWidget> watched(&window);
    const auto showAll = [watched] {
        if (watched)
            for (const QLineEdit *field : watched->findChildren<QLineEdit *>())
                show(*field);
    };
    for (const QLineEdit *field : window.findChildren<QLineEdit *>())
        QObject::connect(field, &QLineEdit::textChanged, field, [field] { show(*field); });
    QObject::connect(qApp, &QApplication::focusChanged, &window, showAll);
    // The shadows appear only when the person turns screen reader support
    // on, which Qt tells nobody: looked for a few times a second until then.
    const QLineEdit *first = window.findChild<QLineEdit *>();
    if (!first)
        return;
    auto *waiting = new QTimer(&window);
    QObject::connect(waiting, &QTimer::timeout, waiting, [waiting, first, showAll] {
        const val input = shadowOf(*first);
        if (input.isNull() || input.isUndefined())
            return;
        waiting->deleteLater();
        showAll();
    });
    waiting->start(250);
}

} // namespace PageFields
