// TODO(platform): options, hosts, exit statuses.
int main() { return 2; }
