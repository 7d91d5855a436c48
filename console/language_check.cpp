/*
 * Checks a form's language rows against the form's components and returns one problem text for
 * each component name a row gives that is absent or of another class.
 */
#include "console/language_check.h"

#include <QWidget>

namespace vistrel::console {

QStringList missingComponents(const LanguageBlock& block, const FormComponents& components) {
    QStringList problems;
    for (const LanguageRow& row : block.rows) {
        // Message rows name no component, so they are not checked.
        if (row.entry == Entry::Message)
            continue;
        const QString name = QString::fromLatin1(row.component);
        const bool isDialog =
            row.vcl == Vcl::OpenDialog || row.vcl == Vcl::SaveDialog || row.vcl == Vcl::OpenPictureDialog;
        bool present = false;
        // A Form row counts only when its name gives the form itself; dialogs are looked up apart
        // and must carry the row's class; any other row needs an object of the matching class
        // whose objectName is that name.
        if (row.vcl == Vcl::Form)
            present = components.object(name) == components.form();
        else if (isDialog)
            present = components.dialog(name) != nullptr && components.vclOf(name) == row.vcl;
        else
            present = matchesVcl(components.object(name), row.vcl) && components.object(name)->objectName() == name;
        // A name failing on several rows is reported once.
        if (!present && !problems.contains(name))
            problems << name + QStringLiteral(" is not a ") + QString::fromLatin1(vclClassName(row.vcl)) +
                            QStringLiteral(" of the form");
    }
    return problems;
}

} // namespace vistrel::console
