"""The vocabulary of the bank definitions: a bank holds categories, a category
holds a family sound, and each patch states only what it changes from it."""

import os
import sys
from dataclasses import dataclass, field

from parameters import BASE_PATCH


@dataclass
class Patch:
    name: str
    category: str
    changes: dict  # category changes, then the patch's own on top
    origin: str  # "file:line" of the definition, for messages

    def values(self):
        """All 48 values: the base patch with the category's and the patch's changes."""
        merged = dict(BASE_PATCH)
        merged.update(self.changes)
        return merged


@dataclass
class Bank:
    folder: str
    patches: list = field(default_factory=list)

    def category(self, title, **changes):
        return Category(self, title, changes)


class Category:
    def __init__(self, bank, title, changes):
        self.bank = bank
        self.title = title
        self.changes = changes

    def __call__(self, name, **changes):
        caller = sys._getframe(1)
        origin = "%s:%d" % (os.path.basename(caller.f_code.co_filename), caller.f_lineno)
        merged = dict(self.changes)
        merged.update(changes)
        self.bank.patches.append(Patch(name, self.title, merged, origin))

    def variant(self, title, **changes):
        """A family that starts from this one (e.g. brass from strings)."""
        merged = dict(self.changes)
        merged.update(changes)
        return Category(self.bank, title, merged)
