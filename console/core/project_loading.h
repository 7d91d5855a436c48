#pragma once
// Loading, resetting and choosing the console's project.

#include "console/core/design_bindings.h"
#include "console/core/label_value_cache.h"
#include "console/core/project_host.h"
#include "console/core/project_state.h"

#include <QString>
#include <functional>
#include <optional>

namespace vistrel::console {

// Runs as soon as a project's lines have replaced ProjectLines: from then on
// that project is the one in use, also when the activation of its entry 0
// fails (a design that cannot be read raises out of the load).
using ProjectTaken = std::function<void()>;

// Loads a project and activates its entry 0. The file is read first: when
// it cannot be read, platform::FileError leaves with nothing changed (the
// running project, its lines and the tables stay). Otherwise the lines
// replace ProjectLines (taken runs), the label tables and the design table
// are cleared, the game counts start afresh, the lines fill the design
// table, CurrentDesign becomes 0 and entry 0 is activated. ProjectFileName,
// CurrentEvent, the caches and the timers are the callers' business.
void LoadProjectFile(ProjectState& project, DesignBindings& bindings, const QString& fileName, const QString& workDir,
                     const ProjectTexts& texts, ProjectHost& host, const ProjectTaken& taken = {});

// Forgets the project: no project file name, empty tables and design table,
// CurrentEvent 0, empty caches, every per-label and image timer stopped.
// Nothing is sent; CurrentDesign and MaxLabelIndex stay.
void ResetProject(ProjectState& project, DesignBindings& bindings, LabelValueCache& cache, ProjectHost& host);

// A project slot chosen: slotText is the file name in the first checked
// slot, nullopt when no slot is checked (which resets the project). An empty
// name keeps the running project. Once the slot's project was read it is
// the one in use: ProjectFileName becomes the slot's name, the project is
// not changed, and taken runs, before entry 0 is activated. A missing file
// leaves the running project and its name as they were (platform::FileError
// leaves).
void SelectSlotProject(ProjectState& project, DesignBindings& bindings, LabelValueCache& cache,
                       const std::optional<QString>& slotText, const QString& workDir, const ProjectTexts& texts,
                       ProjectHost& host, const ProjectTaken& taken = {});

// "Save Project" to the chosen file: the project's lines as they stand (as
// read or as the project editor built them, not made anew from the table);
// then the project is that file and no longer changed. Raises
// platform::FileError with nothing changed when the file cannot be written.
void SaveProjectFile(ProjectState& project, const QString& path);

} // namespace vistrel::console
