#!/usr/bin/env python3
"""Idle connections against a running tizzo-server while a normal client is timed.

  idle_connections.py PORT MODE COUNT SECONDS [FIRST] [quiet]

MODE "devices": COUNT keep-alive connections from 100 per loopback address (127.0.1.x,
127.0.2.x, ...), each sending one request when it opens and then idle, as devices between
their polls. MODE "hostile": COUNT connections from 127.0.9.1 that never send anything.
Meanwhile a normal client (127.0.0.1) opens a connection and asks test_online every 20 ms,
for the whole run, and its latencies are reported (median, 99th percentile, worst), and how
many of the idle connections the server kept open. FIRST numbers the connections (and so
the addresses) from there, so several processes can share the work when one process may
not hold them all; "quiet" leaves out the normal client.
"""
import asyncio
import statistics
import sys
import time

REQUEST = b"GET /rovenza/test_online.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"


async def read_answer(reader):
    head = await reader.readuntil(b"\r\n\r\n")
    length = 0
    for line in head.split(b"\r\n"):
        if line.lower().startswith(b"content-length:"):
            length = int(line.split(b":")[1])
    await reader.readexactly(length)
    return head.startswith(b"HTTP/1.1 200")


async def idle_connection(port, source, send, held, stop):
    try:
        reader, writer = await asyncio.open_connection("127.0.0.1", port, local_addr=(source, 0))
    except OSError:
        return
    try:
        if send:
            writer.write(REQUEST)
            if not await asyncio.wait_for(read_answer(reader), 30):
                return
        held[0] += 1
        # Idle until the end, or until the server closes it.
        done = asyncio.ensure_future(reader.read(1))
        await asyncio.wait([done, stop], return_when=asyncio.FIRST_COMPLETED)
        if done.done():
            held[0] -= 1
        else:
            done.cancel()
    except (OSError, asyncio.TimeoutError, asyncio.IncompleteReadError):
        pass
    finally:
        writer.close()


async def normal_client(port, seconds, latencies, failures):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        start = time.monotonic()
        try:
            reader, writer = await asyncio.wait_for(asyncio.open_connection("127.0.0.1", port), 30)
            writer.write(REQUEST)
            ok = await asyncio.wait_for(read_answer(reader), 30)
            writer.close()
            if ok:
                latencies.append(time.monotonic() - start)
            else:
                failures[0] += 1
        except (OSError, asyncio.TimeoutError, asyncio.IncompleteReadError):
            failures[0] += 1
        await asyncio.sleep(0.02)


async def main():
    port, mode, count, seconds = int(sys.argv[1]), sys.argv[2], int(sys.argv[3]), float(sys.argv[4])
    first = int(sys.argv[5]) if len(sys.argv) > 5 else 0
    timed = not (len(sys.argv) > 6 and sys.argv[6] == "quiet")
    stop = asyncio.get_running_loop().create_future()
    held = [0]
    latencies, failures = [], [0]
    client = asyncio.ensure_future(
        normal_client(port, seconds if timed else 0, latencies, failures))
    opened = time.monotonic()
    idle = []
    for i in range(first, first + count):
        if mode == "devices":
            source = "127.0.%d.%d" % (1 + i // 100 // 250, 1 + (i // 100) % 250)
        else:
            source = "127.0.9.1"
        idle.append(asyncio.ensure_future(idle_connection(port, source, mode == "devices", held, stop)))
        if i % 500 == 499:
            await asyncio.sleep(0)  # let the normal client in while they open
    await asyncio.sleep(max(0.0, seconds - (time.monotonic() - opened)))
    still = held[0]
    await client
    stop.set_result(None)
    await asyncio.gather(*idle, return_exceptions=True)
    lat = sorted(latencies)
    if not timed:
        print("%s: %d idle connections asked, %d held open at the end" % (mode, count, still))
    elif lat:
        p99 = lat[min(len(lat) - 1, int(len(lat) * 0.99))]
        print("%s: %d idle connections asked, %d held open at the end; normal client: %d answers, "
              "%d failed, median %.1f ms, p99 %.1f ms, worst %.1f ms"
              % (mode, count, still, len(lat), failures[0], statistics.median(lat) * 1000,
                 p99 * 1000, lat[-1] * 1000))
    else:
        print("%s: normal client got no answer (%d failed)" % (mode, failures[0]))


asyncio.run(main())
