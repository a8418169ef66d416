"""The generators of data/ as modules, for the generators and benchmarks
that share their readers and rules (their file names hold hyphens, which an
import statement cannot name)."""

import os
import types

FOLDER = os.path.dirname(os.path.abspath(__file__))


def load(file_name):
    """The generator data/file_name, run as a module (its main not called)."""
    path = os.path.join(FOLDER, file_name)
    module = types.ModuleType(os.path.splitext(file_name)[0].replace("-", "_"))
    module.__file__ = path
    with open(path, encoding="utf-8") as f:
        exec(compile(f.read(), path, "exec"), module.__dict__)
    return module
