"""Prints the accessible tree of one application on the AT-SPI bus, as a screen reader sees it.

Usage: atspi_tree.py PID [--extents]
One line per object: depth, role, name and description, tab-separated; the labels that name a
field follow its name after " <- "; with --extents, a fifth field "x y w h" on the screen.
Exit code 1 when no application of that process is there.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def labels_of(obj):
    names = []
    try:
        for rel in obj.get_relation_set():
            if rel.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                for i in range(rel.get_n_targets()):
                    names.append(rel.get_target(i).get_name())
    except Exception:
        pass
    return names


def extents_of(obj):
    try:
        e = obj.get_extents(Atspi.CoordType.SCREEN)
        return f"{e.x} {e.y} {e.width} {e.height}"
    except Exception:
        return ""


def walk(obj, depth, out, extents=False):
    labels = labels_of(obj)
    line = f"{depth}\t{obj.get_role_name()}\t{obj.get_name()}\t{obj.get_description()}"
    if labels:
        line += " <- " + ", ".join(labels)
    if extents:
        line += "\t" + extents_of(obj)
    out.append(line)
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is not None:
            walk(child, depth + 1, out, extents)


def main():
    pid = int(sys.argv[1])
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None:
            continue
        try:
            if app.get_process_id() != pid:
                continue
        except Exception:
            continue
        out = []
        walk(app, 0, out, "--extents" in sys.argv[2:])
        print("\n".join(out))
        return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
