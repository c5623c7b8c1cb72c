/*
 * Keeps the render targets in the order they were added, each name with its build function and
 * frame. A name has to be added before showInSheet can change its frame, and both methods throw
 * when that rule is broken.
 */
#include "render_target_registry.h"

#include <stdexcept>
#include <utility>

namespace vorna::render {

void RenderTargetRegistry::add(const QStringList &names, const Build &build, TargetFrame frame)
{
    for (const QString &name : names) {
        // Checked name by name, so a repeat within one list is caught too. Names added before the
        // throw stay registered.
        if (find(name))
            throw std::invalid_argument("render target registered twice: " + name.toStdString());
        m_targets.push_back({.name = name, .build = build, .frame = frame});
    }
}

void RenderTargetRegistry::showInSheet(const QStringList &names)
{
    for (const QString &name : names) {
        Target *target = find(name);
        if (!target)
            throw std::invalid_argument("no render target " + name.toStdString());
        target->frame = TargetFrame::sheet;
    }
}

RenderTargetRegistry::Target *RenderTargetRegistry::find(const QString &name)
{
    // The object itself is not const here, so the const lookup's result may be written to.
    return const_cast<Target *>(std::as_const(*this).find(name));
}

const RenderTargetRegistry::Target *RenderTargetRegistry::find(const QString &name) const
{
    for (const Target &target : m_targets) {
        if (target.name == name)
            return &target;
    }
    return nullptr;
}

QStringList RenderTargetRegistry::names() const
{
    QStringList names;
    for (const Target &target : m_targets)
        names << target.name;
    return names;
}

}  // namespace vorna::render
