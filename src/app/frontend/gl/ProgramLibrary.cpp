#include "app/frontend/gl/ProgramLibrary.h"

namespace zuvy::frontend {

ProgramLibrary::ProgramLibrary(ProgramBinaryCache cache) : cache_(std::move(cache)) {}

const ShaderProgram& ProgramLibrary::get(const ProgramSource& source) {
    if (auto it = programs_.find(&source); it != programs_.end()) return *it->second;
    if (maker_ && maker_(source, *this))
        if (auto it = programs_.find(&source); it != programs_.end()) return *it->second;
    // Made before it is entered: one that does not compile leaves no entry.
    auto program = std::make_unique<ShaderProgram>(source, cache_);
    return *programs_.emplace(&source, std::move(program)).first->second;
}

void ProgramLibrary::takeFrom(ProgramLibrary& other) {
    // One already here is kept: what drew with it keeps its driver code.
    for (auto& [source, program] : other.programs_) programs_.try_emplace(source, std::move(program));
    other.programs_.clear();
}

}  // namespace zuvy::frontend
