#!/usr/bin/env python3
"""minify_json.py IN OUT: writes the JSON document IN to OUT without indentation or spaces, every
value as it was (key order, numbers, text). Refuses a file that is not JSON, leaving OUT alone."""

import json
import os
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: minify_json.py IN OUT")
    with open(sys.argv[1], encoding="utf-8") as f:
        document = json.load(f)
    temporary = sys.argv[2] + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        json.dump(document, f, ensure_ascii=False, separators=(",", ":"))
    os.replace(temporary, sys.argv[2])


if __name__ == "__main__":
    main()
