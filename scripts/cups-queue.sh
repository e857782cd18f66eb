#!/usr/bin/env bash
# Makes a cups-pdf print queue available for the printing tests: starts the CUPS scheduler when
# none runs and adds the queue when it is missing. cups-pdf writes each job as a PDF file into
# the folder PDF of the printing user's home folder (from the user database, not $HOME).
#
#   scripts/cups-queue.sh [queue name]   (default Morva_PDF)
#
# Exit status 0: the queue accepts jobs; 2: no scheduler can run here (the message says why).
set -u
queue="${1:-Morva_PDF}"
# The scheduler on this machine, whatever a caller's environment points at.
unset CUPS_SERVER

running() { lpstat -r 2>/dev/null | grep -q "is running"; }

if ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null; then
  echo "CUPS is not installed (cups, cups-client): no print queue" >&2
  exit 2
fi
if ! running; then
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
    echo "The CUPS scheduler is not running and cannot be started without root" >&2
    exit 2
  fi
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo -n"
  $sudo cupsd >/dev/null 2>&1
  for _ in $(seq 1 50); do
    running && break
    sleep 0.2
  done
  if ! running; then
    echo "The CUPS scheduler could not be started" >&2
    exit 2
  fi
fi
if ! lpstat -p "$queue" >/dev/null 2>&1; then
  if ! lpadmin -p "$queue" -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null; then
    echo "The queue $queue could not be added (printer-driver-cups-pdf installed?)" >&2
    exit 2
  fi
fi
# Rendering for cups-pdf with pdftocairo keeps the text of the job as text in its PDF (the
# default renderer, Ghostscript, turns the fonts of a Qt PDF into pictures of glyphs).
lpadmin -p "$queue" -o pdftops-renderer-default=pdftocairo
cupsenable "$queue" 2>/dev/null || true
cupsaccept "$queue" 2>/dev/null || true
echo "$queue"
