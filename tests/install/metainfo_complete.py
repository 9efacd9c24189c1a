#!/usr/bin/env python3
"""What a software centre needs to list the game, past what the validator asks: the
licence of what it installs, a home page and a default screenshot with its caption."""
import sys
import xml.etree.ElementTree as ET

root = ET.parse(sys.argv[1]).getroot()
missing = []
if not (root.findtext("project_license") or "").strip():
    missing.append("project_license")
if not (root.findtext("url[@type='homepage']") or "").startswith("https://"):
    missing.append("homepage url (https)")
shot = root.find("screenshots/screenshot[@type='default']")
if shot is None or not (shot.findtext("image") or "").startswith("https://"):
    missing.append("default screenshot with an image (https)")
elif not (shot.findtext("caption") or "").strip():
    missing.append("the default screenshot's caption")
for what in missing:
    print(f"{sys.argv[1]}: lacks {what}")
sys.exit(1 if missing else 0)
