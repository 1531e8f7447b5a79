#!/usr/bin/python3
'''Drives the NetworkManager mock of nm_dialup_template.py from a shell script, on the bus named
by DBUS_SYSTEM_BUS_ADDRESS.

  nm_mock_ctl.py wait                       until NetworkManager is on the bus (30 s at most)
  nm_mock_ctl.py add-profile NAME KIND [PASSWORD_FLAGS]   prints the profile's path
  nm_mock_ctl.py activate PROFILE_PATH      as another dialer would; prints the active path
  nm_mock_ctl.py set-state ACTIVE STATE REASON
  nm_mock_ctl.py active                     the active connections, one per line
  nm_mock_ctl.py secrets                    what agents answered, one request per line
  nm_mock_ctl.py deactivations              the deactivated connections, one per line
'''

import os
import sys
import time

import dbus

NM = 'org.freedesktop.NetworkManager'
NM_PATH = '/org/freedesktop/NetworkManager'


def main(args):
    bus = dbus.bus.BusConnection(os.environ['DBUS_SYSTEM_BUS_ADDRESS'])
    if args[0] == 'wait':
        end = time.monotonic() + 30
        while not bus.name_has_owner(NM):
            if time.monotonic() > end:
                return 1
            time.sleep(0.1)
        return 0
    nm = bus.get_object(NM, NM_PATH)
    mock = dbus.Interface(nm, 'org.freedesktop.DBus.Mock')
    if args[0] == 'add-profile':
        flags = int(args[3]) if len(args) > 3 else 0
        print(mock.AddProfile(args[1], args[2], -1, dbus.UInt32(flags)))
    elif args[0] == 'activate':
        print(nm.ActivateConnection(dbus.ObjectPath(args[1]), dbus.ObjectPath('/'),
                                    dbus.ObjectPath('/'), dbus_interface=NM))
    elif args[0] == 'set-state':
        mock.SetActiveState(dbus.ObjectPath(args[1]), dbus.UInt32(int(args[2])),
                            dbus.UInt32(int(args[3])))
    elif args[0] == 'active':
        for path in nm.Get(NM, 'ActiveConnections', dbus_interface=dbus.PROPERTIES_IFACE):
            print(path)
    elif args[0] == 'secrets':
        for reply in mock.GetSecretsReplies():
            print(' '.join(f'{k}={v}' for k, v in sorted(reply.items())))
    elif args[0] == 'deactivations':
        for path in mock.GetDeactivations():
            print(path)
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
