/*
 * Runs the project's life cycle. LoadProjectFile reads a file, swaps in its lines and rebuilds the
 * design table before it activates entry 0. SelectSlotProject chooses between loading, resetting
 * and keeping the running project, and SaveProjectFile writes the current lines back. The host
 * supplies every form-side effect, and the taken callback marks the moment a newly read project
 * becomes the one in use.
 */
#include "console/core/project_loading.h"

#include "console/core/project_file.h"
#include "console/core/project_reader.h"

namespace vistrel::console {

void LoadProjectFile(ProjectState& project, DesignBindings& bindings, const QString& fileName, const QString& workDir,
                     const ProjectTexts& texts, ProjectHost& host, const ProjectTaken& taken) {
    host.setCurrentDirectory(workDir);
    // Read before anything changes: a file that cannot be read keeps the
    // running project and the lines "Save Project" would write.
    QStringList lines = ReadProjectFile(ProjectFilePath(fileName, workDir));
    // The new lines are committed and taken runs before the tables are touched, so the project
    // counts as in use even if a later step raises.
    project.ProjectLines = std::move(lines);
    if (taken)
        taken();
    // Clearing must come first because ReadProjectLines only overwrites the entries and keys that
    // the lines name.
    ClearLabelTables(bindings);
    ClearDesignTable(project.DesignTable);
    host.resetGameCounts();
    ReadProjectLines(project.ProjectLines, workDir, project.DesignTable, texts, host);
    if (host.debugShown())
        host.showProjectLines(project.ProjectLines);
    project.CurrentDesign = 0;
    host.activateDesign(0);
}

void ResetProject(ProjectState& project, DesignBindings& bindings, LabelValueCache& cache, ProjectHost& host) {
    project.ProjectFileName.clear();
    ClearLabelTables(bindings);
    ClearDesignTable(project.DesignTable);
    project.CurrentEvent = 0;
    cache.clear();
    host.stopLabelTimers();
}

void SelectSlotProject(ProjectState& project, DesignBindings& bindings, LabelValueCache& cache,
                       const std::optional<QString>& slotText, const QString& workDir, const ProjectTexts& texts,
                       ProjectHost& host, const ProjectTaken& taken) {
    if (!slotText) {
        project.ProjectFileName.clear();
        ResetProject(project, bindings, cache, host);
        return;
    }
    // An empty slot name only drops the file name; the lines, the tables and the active design
    // stay as they are.
    if (slotText->isEmpty()) {
        project.ProjectFileName.clear();
        return;
    }
    // Named as soon as its lines are the ones "Save Project" writes.
    LoadProjectFile(project, bindings, *slotText, workDir, texts, host, [&] {
        project.ProjectFileName = *slotText;
        project.ProjectChanged = false;
        if (taken)
            taken();
    });
}

void SaveProjectFile(ProjectState& project, const QString& path) {
    WriteProjectFile(path, project.ProjectLines);
    project.ProjectFileName = path;
    project.ProjectChanged = false;
}

} // namespace vistrel::console
