#!/usr/bin/env python3
# Reads a comma-separated file as Python's csv module does (RFC 4180 quoting) and prints its records as JSON,
# so that a test checks what another program would read, not what our writer meant to write.
import csv
import json
import sys

with open(sys.argv[1], newline="", encoding="utf-8") as f:
    print(json.dumps([row for row in csv.reader(f, strict=True)]))
