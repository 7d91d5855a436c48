#pragma once
// The serial inputs of the main form's run: the multisport console's input
// (framers, dispatch, the packet types' code) on the active design's
// bindings. It lives as long as the run: the creation builds it after the
// serial port object, closing frees it before the port.

#include "console/core/design_bindings.h"
#include "console/inputs/mbx_input.h"

namespace vistrel::console {

class FormInputs {
public:
    FormInputs(InputHost& host, const DesignBindings& bindings) : mbx(host, bindings) {}
    FormInputs(const FormInputs&) = delete;
    FormInputs& operator=(const FormInputs&) = delete;

    MbxInput mbx;
};

} // namespace vistrel::console
