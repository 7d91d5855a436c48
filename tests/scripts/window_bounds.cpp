// Prints where windows stand on an X screen, for the process tests of the
// run scripts: the outer bounds (the window manager's frame included) of
// each viewable top-level window of a process (its _NET_WM_PID) or of a
// title (WM_NAME), one line "LEFT TOP WIDTH HEIGHT" each, and the screen's
// size with --screen ("WIDTH HEIGHT").
//
// Usage: window_bounds --pid N | --name TITLE | --screen
// Exit code 0 when it printed a line, 1 when no such window is viewable, 2
// for wrong arguments or no X display.
#include "tests/support/xcb_reply.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <xcb/xcb.h>

namespace {

using vistrel::test::reply;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    auto r = reply(xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(std::strlen(name)), name), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The property's bytes, empty when the window has none.
std::string property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
    auto r = reply(xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, 256), nullptr));
    if (!r)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                       size_t(xcb_get_property_value_length(r.get())));
}

bool matches(xcb_connection_t* c, xcb_window_t w, long pid, const char* title, xcb_atom_t pidAtom) {
    if (title)
        return property(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_ANY) == title;
    const std::string value = property(c, w, pidAtom, XCB_ATOM_CARDINAL);
    uint32_t owner = 0;
    if (value.size() != sizeof owner)
        return false;
    std::memcpy(&owner, value.data(), sizeof owner);
    return long(owner) == pid;
}

} // namespace

int main(int argc, char** argv) {
    long pid = 0;
    const char* title = nullptr;
    bool screenSize = false;
    if (argc == 3 && std::strcmp(argv[1], "--pid") == 0)
        pid = std::strtol(argv[2], nullptr, 10);
    else if (argc == 3 && std::strcmp(argv[1], "--name") == 0)
        title = argv[2];
    else if (argc == 2 && std::strcmp(argv[1], "--screen") == 0)
        screenSize = true;
    if (pid <= 0 && !title && !screenSize) {
        std::fprintf(stderr, "Usage: window_bounds --pid N | --name TITLE | --screen\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "window_bounds: no X display\n");
        return 2;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (screenSize) {
        std::printf("%d %d\n", screen->width_in_pixels, screen->height_in_pixels);
        xcb_disconnect(c);
        return 0;
    }
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
    int found = 0;
    auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr));
    const int count = tree ? xcb_query_tree_children_length(tree.get()) : 0;
    for (int i = 0; i < count; ++i) {
        // A top-level window: the window itself (unmanaged) or the frame the
        // window manager put around it, with the window among its children.
        const xcb_window_t top = xcb_query_tree_children(tree.get())[i];
        auto attributes = reply(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, top), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        bool ours = matches(c, top, pid, title, pidAtom);
        if (!ours) {
            auto sub = reply(xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr));
            const int n = sub ? xcb_query_tree_children_length(sub.get()) : 0;
            for (int j = 0; j < n && !ours; ++j)
                ours = matches(c, xcb_query_tree_children(sub.get())[j], pid, title, pidAtom);
        }
        if (!ours)
            continue;
        auto geometry = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr));
        if (!geometry)
            continue;
        // The border of the top-level window is part of what it covers.
        const int border = geometry->border_width;
        std::printf("%d %d %d %d\n", geometry->x, geometry->y, geometry->width + 2 * border,
                    geometry->height + 2 * border);
        ++found;
    }
    xcb_disconnect(c);
    return found > 0 ? 0 : 1;
}
