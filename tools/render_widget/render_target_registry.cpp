#include "render_target_registry.h"

#include <stdexcept>

namespace vorna::render {

void RenderTargetRegistry::add(const QStringList &names, const Build &build, TargetFrame frame)
{
    for (const QString &name : names) {
        if (find(name))
            throw std::invalid_argument("render target registered twice: " + name.toStdString());
        m_targets.push_back({.name = name, .build = build, .frame = frame});
    }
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
