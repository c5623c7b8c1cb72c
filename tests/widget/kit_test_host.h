/*
 * Holds a mounted widget in a zero-margin column so that it can fill the window, which is shown
 * and laid out before the widget is handed back, so tests can read its geometry at once.
 */
#pragma once

#include "l10n/localizations_scope.h"

#include <QLocale>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace vorna::test {

// A shown top-level window under English localizations, holding one widget at a size.
class KitTestHost final
{
public:
    explicit KitTestHost(QSize size = {400, 600})
        : m_window(std::make_unique<QWidget>())
    {
        applyLocale(m_window.get(), QLocale(QStringLiteral("en")));
        m_layout = new QVBoxLayout(m_window.get());
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_window->resize(size);
    }

    template <typename W> W *mount(W *widget)
    {
        m_layout->addWidget(widget);
        m_window->show();
        m_layout->activate();
        return widget;
    }

    QWidget *window() const { return m_window.get(); }
    // Destroys the mounted widgets too; mount must not be called afterwards.
    void closeWindow() { m_window.reset(); }

private:
    std::unique_ptr<QWidget> m_window;
    QVBoxLayout *m_layout = nullptr;
};

}  // namespace vorna::test
