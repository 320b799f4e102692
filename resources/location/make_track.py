#!/usr/bin/env python3
"""Writes location_track.nmea: a short drive through 武侯区, 成都 (about 4 minutes at one fix
per second), as RMC and GGA sentences. Run it again after changing the route."""
import math
import datetime

# Waypoints (latitude, longitude, WGS84): along 武侯祠大街 eastwards, then south past 人民南路.
ROUTE = [
    (30.64620, 104.04780),
    (30.64550, 104.05350),
    (30.64480, 104.05800),
    (30.63900, 104.05900),
    (30.63300, 104.06000),
    (30.62900, 104.06100),
]
SPEED = 11.0  # metres per second
START = datetime.datetime(2024, 5, 18, 2, 30, 0)  # UTC (10:30 in 成都)
ALTITUDE = 505.0


def metres(a, b):
    lat = math.radians((a[0] + b[0]) / 2)
    dy = (b[0] - a[0]) * 111320.0
    dx = (b[1] - a[1]) * 111320.0 * math.cos(lat)
    return math.hypot(dx, dy)


def course(a, b):
    lat = math.radians((a[0] + b[0]) / 2)
    dy = b[0] - a[0]
    dx = (b[1] - a[1]) * math.cos(lat)
    return (math.degrees(math.atan2(dx, dy)) + 360) % 360


def checksum(body):
    value = 0
    for ch in body:
        value ^= ord(ch)
    return "%02X" % value


def sentence(body):
    return "$%s*%s" % (body, checksum(body))


def nmea_lat(lat):
    deg = int(abs(lat))
    return "%02d%07.4f" % (deg, (abs(lat) - deg) * 60), "N" if lat >= 0 else "S"


def nmea_lon(lon):
    deg = int(abs(lon))
    return "%03d%07.4f" % (deg, (abs(lon) - deg) * 60), "E" if lon >= 0 else "W"


def fixes():
    t = 0
    for a, b in zip(ROUTE, ROUTE[1:]):
        length = metres(a, b)
        steps = max(1, int(length / SPEED))
        heading = course(a, b)
        for i in range(steps):
            f = i / steps
            yield t, (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f), heading
            t += 1
    yield t, ROUTE[-1], course(ROUTE[-2], ROUTE[-1])


def main():
    lines = []
    for t, (lat, lon), heading in fixes():
        when = START + datetime.timedelta(seconds=t)
        hms = when.strftime("%H%M%S") + ".00"
        dmy = when.strftime("%d%m%y")
        la, ns = nmea_lat(lat)
        lo, ew = nmea_lon(lon)
        knots = SPEED * 3600 / 1852
        lines.append(sentence("GPRMC,%s,A,%s,%s,%s,%s,%.1f,%.1f,%s,,,A" % (hms, la, ns, lo, ew, knots, heading, dmy)))
        lines.append(sentence("GPGGA,%s,%s,%s,%s,%s,1,09,0.9,%.1f,M,-31.5,M,," % (hms, la, ns, lo, ew, ALTITUDE)))
    with open("location_track.nmea", "w") as out:
        out.write("\r\n".join(lines) + "\r\n")


if __name__ == "__main__":
    main()
