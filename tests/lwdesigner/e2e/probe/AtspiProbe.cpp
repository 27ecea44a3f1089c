// Looks up a control of a running program through AT-SPI, as a screen reader does: the
// program's windows (by process id and a pattern of their title), then a depth-first walk of
// what shows in them, matched by role and accessible name. Prints the match's place on the
// screen ("x y width height"), or with --text the text its text interface holds (a combo box
// without one of its own: that of its editor), with --characters where its first and last
// characters are drawn ("x width x width"), with --items the items of its list (a combo box's:
// those of the list it drops down; a node without a list: its children; shown or not) one a line,
// "* " before a selected one, "  " before the others, then "@x y width height" where it is;
// --insert TEXT puts the text in at the caret through the match's editable text interface;
// --description prints its description; --states its states, one a line ("checked", "focused" ...);
// --columns the names of a table's column headers, one a line; --focused the showing node that has
// the keyboard ("[role] name"), of those that match;
// --activate does its first action (what a screen reader's "activate" does) and prints the action's
// name; --dump prints every showing node of the windows instead. With --events SECONDS the probe
// first prints "listening" and then, for that long, the events of the comma-separated types given
// with --listen (AT-SPI's, e.g. "object:selection-changed") that come from the program, one a line:
// "type detail1 [role] name". The bus is the one DBUS_SESSION_BUS_ADDRESS names.
//
//   lw-atspi-probe --pid P --window REGEX [--role ROLE] [--name NAME] [--nth K]
//                  [--text|--characters|--items|--insert TEXT|--description|--states|
//                   --activate|--columns|--focused|--dump]
//   lw-atspi-probe --pid P --listen TYPES --events SECONDS
//
// Exit status: 0 found, 1 nothing matched (the showing nodes go to standard error), 2 misuse.
#include <atspi/atspi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
struct Query {
    long pid = 0;
    std::string window = ".*";
    std::string role;
    std::string name;
    bool hasName = false;
    int nth = 0;
    bool text = false;
    bool characters = false;
    bool items = false;
    bool description = false;
    bool states = false;
    bool activate = false;
    bool columns = false;
    bool focused = false;
    std::string insert;
    bool hasInsert = false;
    bool dump = false;
    std::string listen;
    int eventSeconds = 0;
};

std::string take(gchar *value) {
    std::string result = value ? value : "";
    g_free(value);
    return result;
}

std::string roleOf(AtspiAccessible *node) {
    return take(atspi_accessible_get_role_name(node, nullptr));
}

std::string nameOf(AtspiAccessible *node) {
    return take(atspi_accessible_get_name(node, nullptr));
}

bool isShowing(AtspiAccessible *node) {
    AtspiStateSet *states = atspi_accessible_get_state_set(node);
    if (!states) return false;
    const bool showing = atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
    g_object_unref(states);
    return showing;
}

bool hasState(AtspiAccessible *node, AtspiStateType state) {
    AtspiStateSet *states = atspi_accessible_get_state_set(node);
    if (!states) return false;
    const bool has = atspi_state_set_contains(states, state);
    g_object_unref(states);
    return has;
}

struct Walker {
    const Query &query;
    std::vector<AtspiAccessible *> matches;
    std::string seen;
    std::string focused; // the first match that has the keyboard, "[role] name"

    void visit(AtspiAccessible *node, int depth) {
        if (!isShowing(node)) return;
        const std::string role = roleOf(node), name = nameOf(node);
        seen += std::string(size_t(depth) * 2, ' ') + "[" + role + "] \"" + name + "\"\n";
        if ((query.role.empty() || role == query.role) && (!query.hasName || name == query.name)) {
            matches.push_back(static_cast<AtspiAccessible *>(g_object_ref(node)));
            if (query.focused && focused.empty() && hasState(node, ATSPI_STATE_FOCUSED))
                focused = "[" + role + "] " + name;
        }
        const int count = atspi_accessible_get_child_count(node, nullptr);
        for (int i = 0; i < count; ++i) {
            AtspiAccessible *child = atspi_accessible_get_child_at_index(node, i, nullptr);
            if (!child) continue;
            visit(child, depth + 1);
            g_object_unref(child);
        }
    }
};

// The first child of the node whose role is "text", referenced; null when it has none.
AtspiAccessible *editorOf(AtspiAccessible *node) {
    const int count = atspi_accessible_get_child_count(node, nullptr);
    for (int i = 0; i < count; ++i) {
        AtspiAccessible *child = atspi_accessible_get_child_at_index(node, i, nullptr);
        if (!child) continue;
        if (roleOf(child) == "text") return child;
        g_object_unref(child);
    }
    return nullptr;
}

// The items of the node's list (those of its first child that is a list, else its own
// children), with their selected states and places.
void printItems(AtspiAccessible *node) {
    AtspiAccessible *list = static_cast<AtspiAccessible *>(g_object_ref(node));
    if (roleOf(node) != "list") {
        const int count = atspi_accessible_get_child_count(node, nullptr);
        for (int i = 0; i < count; ++i) {
            AtspiAccessible *child = atspi_accessible_get_child_at_index(node, i, nullptr);
            if (!child) continue;
            if (roleOf(child) == "list") {
                g_object_unref(list);
                list = child;
                break;
            }
            g_object_unref(child);
        }
    }
    const int count = atspi_accessible_get_child_count(list, nullptr);
    for (int i = 0; i < count; ++i) {
        AtspiAccessible *item = atspi_accessible_get_child_at_index(list, i, nullptr);
        if (!item) continue;
        std::printf("%s%s\n", hasState(item, ATSPI_STATE_SELECTED) ? "* " : "  ",
                    nameOf(item).c_str());
        AtspiComponent *component = atspi_accessible_get_component_iface(item);
        AtspiRect *rect =
            component ? atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr)
                      : nullptr;
        if (rect) std::printf("@%d %d %d %d\n", rect->x, rect->y, rect->width, rect->height);
        g_free(rect);
        if (component) g_object_unref(component);
        g_object_unref(item);
    }
    g_object_unref(list);
}

// The node's states by their AT-SPI names, one a line.
void printStates(AtspiAccessible *node) {
    AtspiStateSet *states = atspi_accessible_get_state_set(node);
    if (!states) return;
    GArray *list = atspi_state_set_get_states(states);
    auto *kinds = static_cast<GEnumClass *>(g_type_class_ref(ATSPI_TYPE_STATE_TYPE));
    for (guint i = 0; list && i < list->len; ++i) {
        const GEnumValue *kind = g_enum_get_value(kinds, g_array_index(list, AtspiStateType, i));
        if (kind) std::puts(kind->value_nick);
    }
    g_type_class_unref(kinds);
    if (list) g_array_free(list, TRUE);
    g_object_unref(states);
}

struct Listening {
    long pid;
    GMainLoop *loop;
};

void onEvent(AtspiEvent *event, void *data) {
    const auto *listening = static_cast<const Listening *>(data);
    if (!event->source) return;
    if (long(atspi_accessible_get_process_id(event->source, nullptr)) != listening->pid) return;
    std::printf("%s %d [%s] %s\n", event->type, event->detail1, roleOf(event->source).c_str(),
                nameOf(event->source).c_str());
    std::fflush(stdout);
}

gboolean stopListening(void *data) {
    g_main_loop_quit(static_cast<GMainLoop *>(data));
    return G_SOURCE_REMOVE;
}

// Prints the events of the types given that come from the program, for the seconds given.
int listenForEvents(const Query &query) {
    GMainLoop *loop = g_main_loop_new(nullptr, FALSE);
    Listening listening{query.pid, loop};
    AtspiEventListener *listener = atspi_event_listener_new(onEvent, &listening, nullptr);
    std::string types = query.listen;
    for (size_t from = 0; from <= types.size();) {
        const size_t to = std::min(types.find(',', from), types.size());
        const std::string type = types.substr(from, to - from);
        if (!type.empty()) atspi_event_listener_register(listener, type.c_str(), nullptr);
        from = to + 1;
    }
    std::puts("listening");
    std::fflush(stdout);
    g_timeout_add_seconds(guint(query.eventSeconds), stopListening, loop);
    g_main_loop_run(loop);
    g_object_unref(listener);
    g_main_loop_unref(loop);
    atspi_exit();
    return 0;
}

int usage() {
    std::fputs("usage: lw-atspi-probe --pid P --window REGEX [--role ROLE] [--name NAME] "
               "[--nth K] [--text|--characters|--items|--insert TEXT|--description|--states|"
               "--activate|--columns|--focused|--dump] | --listen TYPES "
               "--events "
               "SECONDS\n",
               stderr);
    return 2;
}
} // namespace

int main(int argc, char **argv) {
    Query query;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--text") {
            query.text = true;
        } else if (option == "--characters") {
            query.characters = true;
        } else if (option == "--items") {
            query.items = true;
        } else if (option == "--description") {
            query.description = true;
        } else if (option == "--states") {
            query.states = true;
        } else if (option == "--activate") {
            query.activate = true;
        } else if (option == "--columns") {
            query.columns = true;
        } else if (option == "--focused") {
            query.focused = true;
        } else if (option == "--dump") {
            query.dump = true;
        } else if (!hasValue) {
            return usage();
        } else if (option == "--pid") {
            query.pid = std::strtol(argv[++i], nullptr, 10);
        } else if (option == "--window") {
            query.window = argv[++i];
        } else if (option == "--role") {
            query.role = argv[++i];
        } else if (option == "--name") {
            query.name = argv[++i];
            query.hasName = true;
        } else if (option == "--insert") {
            query.insert = argv[++i];
            query.hasInsert = true;
        } else if (option == "--listen") {
            query.listen = argv[++i];
        } else if (option == "--events") {
            query.eventSeconds = int(std::strtol(argv[++i], nullptr, 10));
        } else if (option == "--nth") {
            query.nth = int(std::strtol(argv[++i], nullptr, 10));
        } else {
            return usage();
        }
    }
    if (query.pid <= 0) return usage();
    if (atspi_init() < 0) {
        std::fputs("no accessibility bus\n", stderr);
        return 2;
    }
    if (query.eventSeconds > 0) return listenForEvents(query);
    GRegex *title =
        g_regex_new(query.window.c_str(), GRegexCompileFlags(0), GRegexMatchFlags(0), nullptr);
    if (!title) return usage();
    Walker walker{query, {}, {}, {}};
    AtspiAccessible *desktop = atspi_get_desktop(0);
    const int applications = desktop ? atspi_accessible_get_child_count(desktop, nullptr) : 0;
    for (int a = 0; a < applications; ++a) {
        AtspiAccessible *application = atspi_accessible_get_child_at_index(desktop, a, nullptr);
        if (!application) continue;
        if (long(atspi_accessible_get_process_id(application, nullptr)) == query.pid) {
            const int windows = atspi_accessible_get_child_count(application, nullptr);
            for (int w = 0; w < windows; ++w) {
                AtspiAccessible *window =
                    atspi_accessible_get_child_at_index(application, w, nullptr);
                if (!window) continue;
                if (g_regex_match(title, nameOf(window).c_str(), GRegexMatchFlags(0), nullptr))
                    walker.visit(window, 0);
                g_object_unref(window);
            }
        }
        g_object_unref(application);
    }
    if (desktop) g_object_unref(desktop);
    g_regex_unref(title);

    int status = 1;
    if (query.focused) {
        if (!walker.focused.empty()) {
            std::puts(walker.focused.c_str());
            status = 0;
        }
    } else if (query.dump) {
        std::fputs(walker.seen.c_str(), stdout);
        status = walker.seen.empty() ? 1 : 0;
    } else if (query.nth >= 0 && size_t(query.nth) < walker.matches.size()) {
        AtspiAccessible *found = walker.matches[size_t(query.nth)];
        if (query.hasInsert) {
            // Words put in at the caret through the editable text interface.
            AtspiEditableText *editable = atspi_accessible_get_editable_text_iface(found);
            AtspiText *text = atspi_accessible_get_text_iface(found);
            const int caret = text ? atspi_text_get_caret_offset(text, nullptr) : 0;
            if (editable && atspi_editable_text_insert_text(
                                editable, caret, query.insert.c_str(),
                                int(g_utf8_strlen(query.insert.c_str(), -1)), nullptr))
                status = 0;
            if (editable) g_object_unref(editable);
            if (text) g_object_unref(text);
        } else if (query.items) {
            printItems(found);
            status = 0;
        } else if (query.description) {
            std::puts(take(atspi_accessible_get_description(found, nullptr)).c_str());
            status = 0;
        } else if (query.states) {
            printStates(found);
            status = 0;
        } else if (query.columns) {
            // The header of each column, as a reader names the column of a cell.
            AtspiTable *table = atspi_accessible_get_table_iface(found);
            const int count = table ? atspi_table_get_n_columns(table, nullptr) : 0;
            for (int c = 0; c < count; ++c) {
                AtspiAccessible *header = atspi_table_get_column_header(table, c, nullptr);
                std::puts(header ? nameOf(header).c_str() : "");
                if (header) g_object_unref(header);
            }
            if (table) {
                g_object_unref(table);
                status = 0;
            } else {
                std::fputs("no table interface\n", stderr);
            }
        } else if (query.activate) {
            AtspiAction *action = atspi_accessible_get_action_iface(found);
            const std::string name =
                action ? take(atspi_action_get_action_name(action, 0, nullptr)) : "";
            if (!name.empty() && atspi_action_do_action(action, 0, nullptr)) {
                std::puts(name.c_str());
                status = 0;
            } else {
                std::fputs("no action\n", stderr);
            }
            if (action) g_object_unref(action);
        } else if (query.characters) {
            // Where the text's first and last characters are drawn ("x width" of each).
            AtspiText *text = atspi_accessible_get_text_iface(found);
            const int count = text ? atspi_text_get_character_count(text, nullptr) : 0;
            AtspiRect *first =
                count > 0
                    ? atspi_text_get_character_extents(text, 0, ATSPI_COORD_TYPE_SCREEN, nullptr)
                    : nullptr;
            AtspiRect *last = count > 0 ? atspi_text_get_character_extents(
                                              text, count - 1, ATSPI_COORD_TYPE_SCREEN, nullptr)
                                        : nullptr;
            if (first && last) {
                std::printf("%d %d %d %d\n", first->x, first->width, last->x, last->width);
                status = 0;
            }
            g_free(first);
            g_free(last);
            if (text) g_object_unref(text);
        } else if (query.text) {
            // A combo box reads its value itself; failing that, its editor, its child.
            AtspiText *text = atspi_accessible_get_text_iface(found);
            if (!text && roleOf(found) == "combo box")
                if (AtspiAccessible *editor = editorOf(found)) {
                    text = atspi_accessible_get_text_iface(editor);
                    g_object_unref(editor);
                }
            if (text) {
                std::fputs(take(atspi_text_get_text(text, 0, -1, nullptr)).c_str(), stdout);
                g_object_unref(text);
                status = 0;
            } else {
                std::fputs("no text interface\n", stderr);
            }
        } else {
            AtspiComponent *component = atspi_accessible_get_component_iface(found);
            AtspiRect *rect =
                component ? atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr)
                          : nullptr;
            if (rect) {
                std::printf("%d %d %d %d\n", rect->x, rect->y, rect->width, rect->height);
                g_free(rect);
                status = 0;
            }
            if (component) g_object_unref(component);
        }
    } else {
        std::fputs(walker.seen.c_str(), stderr);
    }
    for (AtspiAccessible *match : walker.matches) g_object_unref(match);
    atspi_exit();
    return status;
}
