#pragma once

#include "core/widget/sheets/vorna_sheet.h"

#include <QApplication>
#include <QWidget>

namespace vorna::test {

// The body of kind Body of the newest open sheet. A closed sheet stays until its deferred
// deletion, sliding out, and is passed over.
template <typename Body> Body *openSheet()
{
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        const QList<Body *> bodies = window->findChildren<Body *>();
        for (auto it = bodies.crbegin(); it != bodies.crend(); ++it) {
            const VornaSheet *holder = VornaSheet::enclosing(*it);
            if (holder && !holder->isClosed())
                return *it;
        }
    }
    return nullptr;
}

}  // namespace vorna::test
