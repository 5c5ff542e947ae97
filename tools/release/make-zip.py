#!/usr/bin/env python3
"""Writes the portable zip of a release, the same bytes every time for the
same files: entries sorted by name, every time stamp SOURCE_DATE_EPOCH,
permissions 0644, no extra fields, deflate at level 9. Every file goes into
one folder, so that unpacking never spills files into the current folder.

  make-zip.py OUTPUT.zip FOLDER FILE...   (each FILE stored as FOLDER/its base name)
"""
import os
import sys
import time
import zipfile

# Zip time stamps start in 1980.
EARLIEST = 315532800


def main():
    output, folder, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    epoch = max(int(os.environ.get('SOURCE_DATE_EPOCH', EARLIEST)), EARLIEST)
    stamp = time.gmtime(epoch)[:6]
    with zipfile.ZipFile(output, 'w') as archive:
        for path in sorted(files, key=os.path.basename):
            info = zipfile.ZipInfo(folder + '/' + os.path.basename(path), date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3  # Unix, so that the permissions below count
            info.external_attr = 0o100644 << 16
            with open(path, 'rb') as f:
                archive.writestr(info, f.read(), compresslevel=9)
    return 0


if __name__ == '__main__':
    sys.exit(main())
