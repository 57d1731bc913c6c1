"""The content scripts' shared file writing: JSON under resources/, written atomically."""

import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))


def write(rel, obj):
    """Writes `obj` as JSON to resources/`rel` through a temporary file, then a rename."""
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")
    os.replace(tmp, path)
