'''NetworkManager as the dial-up tests need it

Connection profiles of any type, activations that stay activating until the test moves them on
(SetActiveState), failures with a state reason, deactivation, and secret agents that are asked for
the secrets of profiles whose password is not saved.
'''

import dbus
import dbus.service
import dbusmock
from dbusmock import MOCK_IFACE

BUS_NAME = 'org.freedesktop.NetworkManager'
MAIN_OBJ = '/org/freedesktop/NetworkManager'
MAIN_IFACE = 'org.freedesktop.NetworkManager'
SYSTEM_BUS = True
IS_OBJECT_MANAGER = False

SETTINGS_OBJ = MAIN_OBJ + '/Settings'
SETTINGS_IFACE = 'org.freedesktop.NetworkManager.Settings'
PROFILE_IFACE = 'org.freedesktop.NetworkManager.Settings.Connection'
ACTIVE_IFACE = 'org.freedesktop.NetworkManager.Connection.Active'
AGENT_MANAGER_OBJ = MAIN_OBJ + '/AgentManager'
AGENT_MANAGER_IFACE = 'org.freedesktop.NetworkManager.AgentManager'
AGENT_OBJ = '/org/freedesktop/NetworkManager/SecretAgent'
AGENT_IFACE = 'org.freedesktop.NetworkManager.SecretAgent'
DEVICE_IFACE = 'org.freedesktop.NetworkManager.Device'
STATS_IFACE = 'org.freedesktop.NetworkManager.Device.Statistics'
DEVICE_FAILED = 120
DEVICE_PREPARE = 40
REASON_DEVICE_DISCONNECTED = 3

ACTIVATING, ACTIVATED, DEACTIVATING, DEACTIVATED = 1, 2, 3, 4
REASON_USER_DISCONNECTED = 2
NOT_SAVED = 2


def nm_activate(self, profile_path, _device, _specific):
    profile_path = str(profile_path)
    if profile_path not in self.profiles:
        raise dbus.exceptions.DBusException('no profile ' + profile_path,
                                            name=MAIN_IFACE + '.UnknownConnection')
    self.activations.append(profile_path)
    self.next_active += 1
    path = f'{MAIN_OBJ}/ActiveConnection/{self.next_active}'
    device = f'{MAIN_OBJ}/Devices/{self.next_active}'
    self.AddObject(device, DEVICE_IFACE, {'State': dbus.UInt32(DEVICE_PREPARE)}, [])
    if getattr(self, 'with_statistics', True):
        dbusmock.get_object(device).AddProperties(STATS_IFACE, {
            'RefreshRateMs': dbus.UInt32(0),
            'RxBytes': dbus.UInt64(0),
            'TxBytes': dbus.UInt64(0),
        })
    settings = self.profiles[profile_path]
    self.AddObject(path, ACTIVE_IFACE, {
        'Id': settings['connection']['id'],
        'Uuid': settings['connection']['uuid'],
        'Type': settings['connection']['type'],
        'Connection': dbus.ObjectPath(profile_path),
        'SpecificObject': dbus.ObjectPath('/'),
        'Devices': dbus.Array([dbus.ObjectPath(device)], signature='o'),
        'State': dbus.UInt32(ACTIVATING),
        'Default': False,
        'Vpn': False,
    }, [])
    active = list(self.Get(MAIN_IFACE, 'ActiveConnections'))
    active.append(dbus.ObjectPath(path))
    self.Set(MAIN_IFACE, 'ActiveConnections', dbus.Array(active, signature='o'))
    setting = settings['connection']['type']
    if setting == 'bluetooth':
        setting = 'gsm'
    flags = settings.get(setting, {}).get('password-flags', 0)
    if flags & NOT_SAVED and self.agents:
        ask_agent(self, profile_path, setting)
    return dbus.ObjectPath(path)


def ask_agent(self, profile_path, setting):
    sender = self.agents[-1]
    agent = self.connection.get_object(sender, AGENT_OBJ, introspect=False)

    def done(secrets):
        self.secrets_replies.append(
            {f'{s}.{k}': str(v) for s, keys in secrets.items() for k, v in keys.items()})

    def failed(error):
        self.secrets_replies.append({'error': error.get_dbus_name()})

    agent.GetSecrets(dbus.Dictionary(self.profiles[profile_path], signature='sa{sv}'),
                     dbus.ObjectPath(profile_path), setting, dbus.Array([], signature='s'),
                     dbus.UInt32(1), dbus_interface=AGENT_IFACE,
                     reply_handler=done, error_handler=failed)


def set_active_state(self, path, state, reason):
    path = str(path)
    obj = dbusmock.get_object(path)
    obj.Set(ACTIVE_IFACE, 'State', dbus.UInt32(state))
    obj.EmitSignal(ACTIVE_IFACE, 'StateChanged', 'uu', [dbus.UInt32(state), dbus.UInt32(reason)])
    if state == DEACTIVATED:
        active = [p for p in self.Get(MAIN_IFACE, 'ActiveConnections') if str(p) != path]
        self.Set(MAIN_IFACE, 'ActiveConnections', dbus.Array(active, signature='o'))
        self.RemoveObject(path)


def nm_deactivate(self, path):
    if str(path) not in [str(p) for p in self.Get(MAIN_IFACE, 'ActiveConnections')]:
        raise dbus.exceptions.DBusException('not active', name=MAIN_IFACE + '.ConnectionNotActive')
    self.deactivations.append(str(path))
    set_active_state(self, path, DEACTIVATING, REASON_USER_DISCONNECTED)
    set_active_state(self, path, DEACTIVATED, REASON_USER_DISCONNECTED)


class AgentManager(dbus.service.Object):
    '''Remembers the bus name of every agent that registers.'''

    # dbusmock's method lookup expects these on every exported object.
    methods = {}
    interface = AGENT_MANAGER_IFACE

    def __init__(self, connection, nm):
        super().__init__(connection, AGENT_MANAGER_OBJ)
        self.nm = nm

    @dbus.service.method(AGENT_MANAGER_IFACE, in_signature='s', out_signature='',
                         sender_keyword='sender')
    def Register(self, _identifier, sender=None):
        if self.nm.register_failures > 0:
            # As a NetworkManager that has its bus name but not yet its agent manager.
            self.nm.register_failures -= 1
            raise dbus.exceptions.DBusException(
                'no such method', name='org.freedesktop.DBus.Error.UnknownMethod')
        self.nm.agents.append(sender)

    @dbus.service.method(AGENT_MANAGER_IFACE, in_signature='su', out_signature='',
                         sender_keyword='sender')
    def RegisterWithCapabilities(self, _identifier, _capabilities, sender=None):
        self.nm.agents.append(sender)

    @dbus.service.method(AGENT_MANAGER_IFACE, in_signature='', out_signature='',
                         sender_keyword='sender')
    def Unregister(self, sender=None):
        self.nm.agents = [a for a in self.nm.agents if a != sender]


def load(mock, _parameters):
    mock.profiles = {}
    mock.next_profile = 0
    mock.next_active = 0
    mock.activations = []
    mock.deactivations = []
    mock.agents = []
    mock.register_failures = 0
    mock.secrets_replies = []
    mock.nm_activate = nm_activate
    mock.nm_deactivate = nm_deactivate
    mock.AddProperties(MAIN_IFACE, {
        'ActiveConnections': dbus.Array([], signature='o'),
        'Version': '1.42.4',
        'State': dbus.UInt32(70),
    })
    mock.AddMethods(MAIN_IFACE, [
        ('ActivateConnection', 'ooo', 'o', 'ret = self.nm_activate(self, *args)'),
        ('DeactivateConnection', 'o', '', 'self.nm_deactivate(self, args[0])'),
    ])
    mock.AddObject(SETTINGS_OBJ, SETTINGS_IFACE,
                   {'Connections': dbus.Array([], signature='o')},
                   [('ListConnections', '', 'ao',
                     "if getattr(self, 'list_failures', 0) > 0:\n"
                     "    self.list_failures -= 1\n"
                     "    raise dbus.exceptions.DBusException('busy', name='org.freedesktop.NetworkManager.Failed')\n"
                     f"ret = self.Get('{SETTINGS_IFACE}', 'Connections')")])
    mock.agent_manager = AgentManager(mock.connection, mock)


@dbus.service.method(MOCK_IFACE, in_signature='u', out_signature='')
def FailListConnections(self, count):
    '''The next count listings of the profiles fail, as from a NetworkManager still starting.'''
    dbusmock.get_object(SETTINGS_OBJ).list_failures = count


@dbus.service.method(MOCK_IFACE, in_signature='ssiu', out_signature='o')
def AddProfile(self, name, kind, metered, password_flags):
    '''A profile with connection.id name and connection.type kind; metered is connection.metered
    (0 unknown, 1 yes, 2 no; below 0 leaves it out).'''
    self.next_profile += 1
    path = f'{SETTINGS_OBJ}/{self.next_profile}'
    connection = {'id': name, 'uuid': f'00000000-0000-0000-0000-{self.next_profile:012d}',
                  'type': kind}
    if metered >= 0:
        connection['metered'] = dbus.Int32(metered)
    settings = {'connection': connection}
    if kind in ('gsm', 'cdma', 'pppoe'):
        settings[kind] = {'username': 'profile-user', 'password-flags': dbus.UInt32(password_flags)}
    self.profiles[path] = settings
    self.AddObject(path, PROFILE_IFACE, {'Unsaved': False},
                   [('GetSettings', '', 'a{sa{sv}}', 'ret = self.settings')])
    dbusmock.get_object(path).settings = dbus.Dictionary(
        {k: dbus.Dictionary(v, signature='sv') for k, v in settings.items()}, signature='sa{sv}')
    settings_obj = dbusmock.get_object(SETTINGS_OBJ)
    conns = list(settings_obj.Get(SETTINGS_IFACE, 'Connections'))
    conns.append(dbus.ObjectPath(path))
    settings_obj.Set(SETTINGS_IFACE, 'Connections', dbus.Array(conns, signature='o'))
    settings_obj.EmitSignal(SETTINGS_IFACE, 'NewConnection', 'o', [dbus.ObjectPath(path)])
    return path


@dbus.service.method(MOCK_IFACE, in_signature='oi', out_signature='')
def SetProfileMetered(self, path, metered):
    '''Changes connection.metered of a profile, as an edit of it would.'''
    path = str(path)
    self.profiles[path]['connection']['metered'] = dbus.Int32(metered)
    obj = dbusmock.get_object(path)
    obj.settings = dbus.Dictionary(
        {k: dbus.Dictionary(v, signature='sv') for k, v in self.profiles[path].items()},
        signature='sa{sv}')
    obj.EmitSignal(PROFILE_IFACE, 'Updated', '', [])


@dbus.service.method(MOCK_IFACE, in_signature='o', out_signature='')
def RemoveProfile(self, path):
    path = str(path)
    del self.profiles[path]
    settings_obj = dbusmock.get_object(SETTINGS_OBJ)
    conns = [p for p in settings_obj.Get(SETTINGS_IFACE, 'Connections') if str(p) != path]
    settings_obj.Set(SETTINGS_IFACE, 'Connections', dbus.Array(conns, signature='o'))
    dbusmock.get_object(path).EmitSignal(PROFILE_IFACE, 'Removed', '', [])
    settings_obj.EmitSignal(SETTINGS_IFACE, 'ConnectionRemoved', 'o', [dbus.ObjectPath(path)])
    self.RemoveObject(path)


@dbus.service.method(MOCK_IFACE, in_signature='ouu', out_signature='')
def SetActiveState(self, path, state, reason):
    '''Moves an activation on: 2 activated, 4 deactivated (then it is gone) with the reason.'''
    set_active_state(self, path, state, reason)


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='as')
def GetActivations(self):
    return dbus.Array(self.activations, signature='s')


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='as')
def GetDeactivations(self):
    return dbus.Array(self.deactivations, signature='s')


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='as')
def GetAgents(self):
    return dbus.Array(self.agents, signature='s')


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='aa{ss}')
def GetSecretsReplies(self):
    '''What the agents answered, one map per request: "setting.key" to value, or "error".'''
    return dbus.Array([dbus.Dictionary(r, signature='ss') for r in self.secrets_replies],
                      signature='a{ss}')


@dbus.service.method(MOCK_IFACE, in_signature='u', out_signature='')
def FailRegister(self, count):
    '''The next count registrations of agents fail with UnknownMethod.'''
    self.register_failures = count


@dbus.service.method(MOCK_IFACE, in_signature='oub', out_signature='')
def FailOnDevice(self, path, device_reason, device_first):
    '''The activation's device fails with device_reason; the activation then ends with the
    vaguer "device disconnected". device_first says which of the two signals comes first.'''
    path = str(path)
    device = str(dbusmock.get_object(path).Get(ACTIVE_IFACE, 'Devices')[0])
    dev = dbusmock.get_object(device)

    def device_fails():
        dev.Set(DEVICE_IFACE, 'State', dbus.UInt32(DEVICE_FAILED))
        dev.EmitSignal(DEVICE_IFACE, 'StateChanged', 'uuu',
                       [dbus.UInt32(DEVICE_FAILED), dbus.UInt32(DEVICE_PREPARE),
                        dbus.UInt32(device_reason)])
    if device_first:
        device_fails()
    set_active_state(self, path, DEACTIVATED, REASON_DEVICE_DISCONNECTED)
    if not device_first:
        device_fails()


@dbus.service.method(MOCK_IFACE, in_signature='b', out_signature='')
def WithStatistics(self, on):
    '''Whether the devices of later activations have the Statistics interface.'''
    self.with_statistics = bool(on)


@dbus.service.method(MOCK_IFACE, in_signature='ott', out_signature='')
def DeviceTraffic(self, path, rx, tx):
    '''The counters of the activation's device become rx and tx. Like NetworkManager, the device
    tells only while a client keeps its refresh rate above 0.'''
    device = str(dbusmock.get_object(str(path)).Get(ACTIVE_IFACE, 'Devices')[0])
    dev = dbusmock.get_object(device)
    props = dev.props[STATS_IFACE]
    props['RxBytes'] = dbus.UInt64(rx)
    props['TxBytes'] = dbus.UInt64(tx)
    if props['RefreshRateMs'] > 0:
        dev.EmitSignal('org.freedesktop.DBus.Properties', 'PropertiesChanged', 'sa{sv}as',
                       [STATS_IFACE,
                        dbus.Dictionary({'RxBytes': props['RxBytes'],
                                         'TxBytes': props['TxBytes']}, signature='sv'),
                        dbus.Array([], signature='s')])
