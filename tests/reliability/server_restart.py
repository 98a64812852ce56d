#!/usr/bin/env python3
"""The PostgreSQL server stopped while a station saves examinations under
the connection watchdog, then started again: the watchdog's message comes,
the station ends in order, and every save it committed is in the database.

    tests/reliability/server_restart.py [--runs 10]

Prints one line per run and a summary; exits 1 on a fault."""
import argparse
import os
import random
import sys
import time

import campaign

WATCHDOG_MESSAGE = "系统检测到服务器连接异常，程序将退出，等待正常后，再登录"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=10)
    arguments = parser.parse_args()
    campaign.build_driver()
    work = campaign.Campaign(["pg"])
    faults = 0
    started = time.monotonic()
    try:
        database = work.database("pg", "restart")
        station = work.folder("station")
        for run in range(arguments.runs):
            journal = os.path.join(station, f"journal-{run}")
            process = campaign.start_driver("watch-save", database, station, journal, 60)
            time.sleep(random.uniform(2.0, 5.0))
            stopped = time.monotonic()
            work.server.stop_server()
            try:
                output, errors = process.communicate(timeout=45)
            except Exception:
                process.kill()
                output, errors = process.communicate()
            ended = time.monotonic() - stopped
            work.server.start_server()
            checked = campaign.driver("save-check", database, journal)
            problems = []
            if process.returncode != 3:
                problems.append(f"the station ended with {process.returncode}, not by the watchdog: {errors.strip()}")
            if WATCHDOG_MESSAGE not in output:
                problems.append("no watchdog message")
            if checked.returncode != 0:
                problems.append("committed saves lost: " + checked.stdout.strip())
            faults += bool(problems)
            summary = " | ".join(line for line in output.splitlines() if line.startswith("watchdog"))
            print(f"run {run}: ended {ended:.1f} s after the stop; {summary}; {checked.stdout.strip()}"
                  + "".join(f"\n  FAULT {p}" for p in problems), flush=True)
    finally:
        work.close()
    campaign.report("server stop and start", started, arguments.runs, faults)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
